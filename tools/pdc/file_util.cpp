/*
 * Wraps file reading, modification times and folder creation in calls that report failure through
 * return values, using the std::error_code overloads of std::filesystem instead of exceptions.
 */
#include "pdc/file_util.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>

namespace pdc {
namespace fs = std::filesystem;

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Reads the whole stream; reaching end of file is expected, so only a hard stream error counts
  // as failure.
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool ReadFileText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

int64_t FileTime(const std::string& path) {
  std::error_code ec;
  auto t = fs::last_write_time(path, ec);
  if (ec) return -1;
  // The file clock's epoch may lie in the future; system time keeps every real file positive.
  const auto sys = std::chrono::file_clock::to_sys(t);
  // Negative times are clamped to 0, so -1 stays reserved for a missing file.
  return std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::nanoseconds>(sys.time_since_epoch()).count());
}

int64_t CompilerTime() {
  // Computed once per process from the running executable's /proc link; any error gives 0.
  static const int64_t time = [] {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? int64_t(0) : FileTime(self.string());
  }();
  return time;
}

bool MakeFolders(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Success is judged by the folder existing afterwards, so a folder that already existed also
  // returns true.
  return fs::is_directory(path, ec);
}

}  // namespace pdc
