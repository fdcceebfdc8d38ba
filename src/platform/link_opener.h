#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace pd {

// Hands a file or a web address to the desktop, which opens it in its associated program.
// Returns at once; whether anything opened is not known.
class TLinkOpener {
 public:
  virtual ~TLinkOpener() = default;
  // False when the request could not even be made (the opener program is missing).
  virtual bool Open(const std::string& target) = 0;
};

// xdg-open started directly (no shell), the target its one argument; a file is passed as an
// absolute path. The child is reaped in the background so none is left behind.
class TDesktopLinkOpener : public TLinkOpener {
 public:
  bool Open(const std::string& target) override;
};

// Remembers what it was asked to open (tests, the offscreen harness).
class TRecordingLinkOpener : public TLinkOpener {
 public:
  bool Open(const std::string& target) override {
    if (OnOpen) OnOpen(target);
    std::lock_guard<std::mutex> lock(Lock);
    Opened.push_back(target);
    return true;
  }
  std::vector<std::string> Targets() const {
    std::lock_guard<std::mutex> lock(Lock);
    return Opened;
  }
  std::function<void(const std::string&)> OnOpen;  // runs at the moment of the request

 private:
  mutable std::mutex Lock;
  std::vector<std::string> Opened;
};

}  // namespace pd
