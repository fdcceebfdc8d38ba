#include "platform/paths.h"

#include <filesystem>
#include <system_error>

#include "platform/text_util.h"

namespace pd {
namespace fs = std::filesystem;

std::string ResolvePath(std::string_view gamePath) {
  fs::path current;
  bool first = true;
  size_t i = 0;
  while (i <= gamePath.size()) {
    size_t j = gamePath.find_first_of("\\/", i);
    if (j == std::string_view::npos) j = gamePath.size();
    std::string part(gamePath.substr(i, j - i));
    i = j + 1;
    if (part.empty()) {
      if (j == 0) { current = "/"; first = false; }  // absolute path
      continue;
    }
    if (part == ".") continue;
    fs::path base = first ? fs::path(".") : current;
    fs::path exact = base / part;
    std::error_code ec;
    if (part != ".." && !fs::exists(exact, ec)) {
      for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (EqualsIgnoreCase(name, part)) { part = name; break; }
      }
    }
    current = first ? fs::path(part) : current / part;
    first = false;
  }
  return current.string();
}

bool FileExists(std::string_view gamePath) {
  std::error_code ec;
  return fs::is_regular_file(ResolvePath(gamePath), ec);
}

bool ChangeToGameFolder() {
  std::error_code ec;
  auto hasData = [](const fs::path& dir) {
    std::error_code e;
    for (fs::directory_iterator it(dir, e), end; !e && it != end; it.increment(e))
      if (EqualsIgnoreCase(it->path().filename().string(), "Data") && it->is_directory(e)) return true;
    return false;
  };
  if (hasData(fs::current_path(ec))) return true;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return false;
  fs::path dir = exe.parent_path();
  if (!hasData(dir)) return false;
  fs::current_path(dir, ec);
  return !ec;
}

}  // namespace pd
