#include "platform/link_opener.h"

#include "platform/web_address.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <thread>

extern char** environ;

namespace pd {
bool TDesktopLinkOpener::Open(const std::string& target) {
  if (target.empty()) return false;
  std::string argument = target;
  if (!IsWebAddress(target)) {
    // An absolute path: never taken for an option, and the same whatever folder xdg-open is in.
    std::error_code ec;
    argument = std::filesystem::absolute(target, ec).string();
    if (ec) return false;
  }
  char program[] = "xdg-open";
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
  // The browser may keep xdg-open waiting; the game does not.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace pd
