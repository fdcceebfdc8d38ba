/*
 * Turns one request into a single log line and appends lines to a file or the standard output.
 * FormatAccessLine builds a UTC stamp from Unix milliseconds, keeps the target only up to its
 * query or fragment, caps and escapes each text field, and TAccessLog::Write adds the newline and
 * writes the line out.
 */
#include "access_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace pd::scores {
namespace {

// A path longer than this is cut (and "..." added): the log is for people, and a client must
// not be able to fill the disk a kilobyte at a time.
constexpr size_t kMaxPathBytes = 1024;

// An empty field becomes '-' so every line keeps its space-separated fields; a space inside a
// field is escaped as \x20 for the same reason. hex holds four characters and the terminator: a
// newline becomes \x0a.
void AppendEscaped(std::string& out, std::string_view text) {
  if (text.empty()) {
    out += '-';
    return;
  }
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c > 0x20 && c < 0x7F && c != '\\' && c != '"') {
      out += ch;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
}

}  // namespace

std::string FormatAccessLine(int64_t unixMs, std::string_view client, std::string_view method,
                             std::string_view target, int status, double durationMs) {
  const time_t seconds = time_t(unixMs / 1000);
  tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[80];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(unixMs % 1000));
  // The cut is made before escaping, so the written path can be up to four times kMaxPathBytes.
  std::string_view path = target.substr(0, target.find_first_of("?#"));
  const bool cut = path.size() > kMaxPathBytes;
  if (cut) path = path.substr(0, kMaxPathBytes);

  std::string line = stamp;
  line += ' ';
  AppendEscaped(line, client);
  line += ' ';
  AppendEscaped(line, method);
  line += ' ';
  AppendEscaped(line, path);
  if (cut) line += "...";
  char tail[48];
  std::snprintf(tail, sizeof tail, " %d %.3f", status, durationMs < 0 ? 0.0 : durationMs);
  line += tail;
  return line;
}

TAccessLog::TAccessLog(const std::string& where) {
  // owned_ stays false here, so the destructor never closes the standard output.
  if (where == "-") {
    fd_ = STDOUT_FILENO;
    return;
  }
  fd_ = open(where.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0640);
  if (fd_ < 0) throw std::runtime_error("cannot open the access log " + where + ": " + std::strerror(errno));
  owned_ = true;
}

TAccessLog::~TAccessLog() {
  if (owned_) close(fd_);
}

void TAccessLog::Write(std::string line) {
  line += '\n';
  // A full disk loses log lines, never requests.
  const char* p = line.data();
  size_t left = line.size();
  // write may take only part of the line: the loop resumes from p, retries on EINTR and drops the
  // rest on any other error or a zero return.
  while (left > 0) {
    const ssize_t n = write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    left -= size_t(n);
  }
}

}  // namespace pd::scores
