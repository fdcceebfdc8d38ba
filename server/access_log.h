#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace pd::scores {

// One access log line, without its newline:
//   2027-01-15T08:00:00.123Z 203.0.113.7 GET /cgi/version.pl 200 0.412
// time (UTC, milliseconds), client, method, path, status, duration in milliseconds. The path
// is the request target up to its query: the query and the body can carry a nonce and a
// score's payload, so they are never written. Every byte outside printable ASCII, and "\" and
// '"', is written as \xHH, so no client can start a line of its own or colour a terminal.
std::string FormatAccessLine(int64_t unixMs, std::string_view client, std::string_view method,
                             std::string_view target, int status, double durationMs);

// Where access log lines go: "-" for the standard output, or a file appended to (so that
// logrotate's copytruncate works). Each line is one write, so lines of concurrent requests
// never mix.
class TAccessLog {
 public:
  // Throws std::runtime_error when the file cannot be opened.
  explicit TAccessLog(const std::string& where);
  ~TAccessLog();
  TAccessLog(const TAccessLog&) = delete;
  TAccessLog& operator=(const TAccessLog&) = delete;

  void Write(std::string line);

 private:
  int fd_ = -1;
  bool owned_ = false;
};

}  // namespace pd::scores
