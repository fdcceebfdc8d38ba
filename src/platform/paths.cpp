#include "platform/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/text_util.h"

namespace pd {
namespace fs = std::filesystem;

namespace {

constexpr const char* UserFolderName = "plotdefender";

// A game file name resolved from root (see ResolvePath); the result is relative to root.
std::string ResolveFrom(const fs::path& root, std::string_view gamePath) {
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
    fs::path base = first ? root : root / current;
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

// A game folder: one holding a "Data" folder, in any case.
bool HasDataFolder(const fs::path& dir) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (EqualsIgnoreCase(it->path().filename().string(), "Data") && it->is_directory(ec)) return true;
  return false;
}

}  // namespace

std::string ResolvePath(std::string_view gamePath) { return ResolveFrom(".", gamePath); }

bool IsInstalledGameFolder(const std::string& dir) {
  const fs::path path = fs::path(dir).lexically_normal();
  fs::path folder = path.filename().empty() ? path.parent_path() : path;
  if (folder.filename() != UserFolderName) return false;
  const fs::path parent = folder.parent_path();
  return parent.filename() == "share" ||
         (parent.filename() == "games" && parent.parent_path().filename() == "share");
}

// An installed data folder is never the player's, even for one who may write there (root): the
// package's files stay as shipped, and what the game writes goes to the user's data folder.
bool GameFolderWritable() {
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  return access(".", W_OK) == 0 && (ec || !IsInstalledGameFolder(here.string()));
}

std::string UserDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / UserFolderName).string();
  const char* home = std::getenv("HOME");
  if (home && home[0]) return (fs::path(home) / ".local" / "share" / UserFolderName).string();
  return {};
}

std::string WritablePath(std::string_view gamePath) {
  const std::string user = UserDataFolder();
  if (GameFolderWritable() || user.empty()) return ResolvePath(gamePath);
  std::error_code ec;
  fs::create_directories(user, ec);
  fs::path resolved = fs::path(user) / ResolveFrom(user, gamePath);
  fs::create_directories(resolved.parent_path(), ec);
  return resolved.string();
}

bool FileExists(std::string_view gamePath) {
  std::error_code ec;
  return fs::is_regular_file(ResolvePath(gamePath), ec);
}

std::string GameFolderFor(const std::string& exePath) {
  const fs::path exe(exePath);
  const fs::path prefix = exe.parent_path().parent_path();
  // Beside the executable (a build or a portable folder), or installed: PREFIX/bin and
  // PREFIX/share/plotdefender, or as Debian keeps games, PREFIX/games and
  // PREFIX/share/games/plotdefender.
  for (const fs::path& dir : {exe.parent_path(), prefix / "share" / UserFolderName,
                              prefix / "share" / "games" / UserFolderName})
    if (HasDataFolder(dir)) return dir.string();
  return {};
}

bool ChangeToGameFolder() {
  std::error_code ec;
  if (HasDataFolder(fs::current_path(ec))) return true;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return false;
  const std::string dir = GameFolderFor(exe.string());
  if (dir.empty()) return false;
  fs::current_path(dir, ec);
  return !ec;
}

}  // namespace pd
