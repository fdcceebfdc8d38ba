#pragma once
#include <string>

namespace pd {

// A system library opened when it is first needed instead of when the game starts: the sound
// mixer and the HTTP client bring some fifty libraries of their own (module players, synthesizer,
// sound servers, TLS, Kerberos, LDAP), whose loading would hold up the first frame. A library
// is never closed: what it started (threads, handlers) may outlive any one user of it.
class TSharedLibrary {
 public:
  // Opens the library by its ABI name (for example "libcurl.so.4"); on failure Error says why.
  explicit TSharedLibrary(const char* soname);
  TSharedLibrary(const TSharedLibrary&) = delete;
  TSharedLibrary& operator=(const TSharedLibrary&) = delete;

  bool Loaded() const { return Handle != nullptr; }
  const std::string& Error() const { return Why; }

  // Points `function` at the library's `symbol`; false, with Error set, when it has none.
  template <class TFunction>
  bool Bind(TFunction*& function, const char* symbol) {
    function = reinterpret_cast<TFunction*>(Find(symbol));
    return function != nullptr;
  }

 private:
  void* Find(const char* symbol);

  std::string Name;
  void* Handle = nullptr;
  std::string Why;
};

}  // namespace pd
