/*
 * Writes files so a reader sees either the old or the new contents, never a mix, and reads whole
 * files or capped ones. ReplaceFileContents fills a sibling file named path plus ".tmp", forces it
 * to disk, then renames it over path. Any failure after the open deletes that sibling and leaves a
 * message in error.
 */
#include "platform/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>

namespace pd {
namespace {
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // Loops because write may store fewer bytes than asked. An interrupted call is retried, and a
    // zero-byte write counts as failure so the loop cannot spin.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(size_t(n));
  }
  return true;
}
}  // namespace

bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string tmp = path + ".tmp";
  auto fail = [&](const char* what, int code) {
    error = std::string(what) + " " + tmp + ": " + std::strerror(code);
    std::remove(tmp.c_str());
    return false;
  };
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + tmp + ": " + std::strerror(errno);
    return false;
  }
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    // errno is saved first because close may overwrite it.
    const int code = errno;
    ::close(fd);
    return fail("cannot write", code);
  }
  if (::close(fd) != 0) return fail("cannot write", errno);
  if (std::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot rename", errno);
  return true;
}

bool ReadFileContents(const std::string& path, std::string& bytes) try {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reading to the end sets eof and fail, which are expected here; only bad marks an I/O error.
  return !in.bad();
} catch (const std::exception&) {
  bytes.clear();  // a file larger than memory cannot be read
  return false;
}

bool ReadFileUpTo(const std::string& path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // One byte beyond the cap tells an overlong file apart: with maxBytes 4, a five-byte file
    // gives gcount 5, so the result is false and bytes stays empty.
    std::string text(maxBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    if (in.bad()) return false;
    const size_t got = size_t(in.gcount());
    if (got > maxBytes) return false;
    text.resize(got);
    bytes = std::move(text);
    return true;
  } catch (const std::exception&) {
    bytes.clear();
    return false;
  }
}

}  // namespace pd
