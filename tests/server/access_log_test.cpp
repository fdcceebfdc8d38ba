// The access log: its line, what it never writes, and the real pdscores writing it on request.
#include "access_log.h"
#include "child_process.h"
#include "game_client.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace pd::scores::test {
namespace {

TEST(AccessLog, TheLineHasTimeClientMethodPathStatusAndDuration) {
  EXPECT_EQ(FormatAccessLine(1'800'000'000'123, "203.0.113.7", "GET",
                             "/cgi/version.pl?hs&prg=PlotDefender&inf=K7QX2MBW", 200, 0.4125),
            "2027-01-15T08:00:00.123Z 203.0.113.7 GET /cgi/version.pl 200 0.412");
  EXPECT_EQ(FormatAccessLine(1'800'000'000'007, "2001:db8::1", "HEAD", "/healthz", 503, 12),
            "2027-01-15T08:00:00.007Z 2001:db8::1 HEAD /healthz 503 12.000");
  EXPECT_EQ(FormatAccessLine(0, "", "", "", 400, 0), "1970-01-01T00:00:00.000Z - - - 400 0.000");

  // What a client puts in the path comes out as one line, and never the query.
  const std::pair<std::string, std::string> paths[] = {
      {"/a\nb", "/a\\x0ab"},
      {"/x\r\n2027-01-01T00:00:00.000Z 1.2.3.4 GET /forged 200 1.000", "/x\\x0d\\x0a2027-01-01T00:00:00.000Z\\x201.2.3.4\\x20GET\\x20/forged\\x20200\\x201.000"},
      {"/\x1b[2J\x07", "/\\x1b[2J\\x07"},
      {"/back\\slash\"quote", "/back\\x5cslash\\x22quote"},
      {"/\xd0\x96\x7f", "/\\xd0\\x96\\x7f"},
      {"/%0A%0d", "/%0A%0d"},  // as sent, not decoded
      {"/api/scores?type=0&secret=1", "/api/scores"},
      {"/page#part?x", "/page"},
      {"?p=00112233445566778899aabbccddeeff", "-"},
      {"/" + std::string(2000, 'a'), "/" + std::string(1023, 'a') + "..."},
  };
  for (const auto& [target, logged] : paths)
    EXPECT_EQ(FormatAccessLine(0, "c", "GET", target, 200, 0), "1970-01-01T00:00:00.000Z c GET " + logged + " 200 0.000")
        << target;
  EXPECT_EQ(FormatAccessLine(0, "c\n1.2.3.4", "G\tET", "/", 200, 0),
            "1970-01-01T00:00:00.000Z c\\x0a1.2.3.4 G\\x09ET / 200 0.000");
}

// Sends raw bytes as a request and reads the answer's status line.
std::string RawRequest(int port, const std::string& request) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
    char buf[512];
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n > 0) answer.assign(buf, size_t(n));
  }
  close(fd);
  return answer.substr(0, answer.find('\r'));
}

TEST(AccessLog, TheServiceLogsEachRequestOnlyWhenAsked) {
  const fs::path dir = fs::temp_directory_path() / ("pdscores-access-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "logged");
  fs::create_directories(dir / "quiet");
  const fs::path log = dir / "logged" / "access.log";

  std::string nonce;
  {
    TRealService service;
    ASSERT_TRUE(service.Start(dir / "logged", {"--access-log", log.string()}));
    TGameClient game(service.Port);
    nonce = game.Nonce();
    ASSERT_EQ(nonce.size(), 32u);
    TScorePayload p = GoodPayload(0, "Logged", 4321);
    p.Nonce = nonce;
    ASSERT_EQ(game.Submit(p).second, "OK");
    EXPECT_EQ(game.Get("/healthz").first, 200);
    EXPECT_EQ(game.Get("/nothing/here?x=1").first, 404);
    EXPECT_EQ(RawRequest(service.Port, "GET /evil%0a\x1b[2J?inf=X HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"),
              "HTTP/1.1 404 Not Found");
    EXPECT_EQ(service.Stop(), 0);
  }
  const std::string text = ReadFile(log);
  const std::regex line(R"((\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z) 127\.0\.0\.1 GET (\S+) (\d{3}) \d+\.\d{3})");
  std::vector<std::pair<std::string, int>> seen;
  std::stringstream in(text);
  for (std::string l; std::getline(in, l);) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(l, m, line)) << l;
    seen.emplace_back(m[2], std::stoi(m[3]));
  }
  // A line is written once its answer is out, so lines of quick requests may swap places.
  std::vector<std::pair<std::string, int>> expected = {
      {"/cgi/version.pl", 200}, {"/cgi/version.pl", 200}, {"/healthz", 200},
      {"/nothing/here", 404},   {"/evil%0a\\x1b[2J", 404}};
  std::sort(seen.begin(), seen.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(seen, expected) << text;
  // Neither the nonce nor the payload, in any form.
  EXPECT_EQ(text.find(nonce), std::string::npos);
  EXPECT_EQ(text.find("inf"), std::string::npos);
  EXPECT_EQ(text.find('?'), std::string::npos);

  // Off unless asked: the standard output holds the start-up line only.
  TRealService quiet;
  ASSERT_TRUE(quiet.Start(dir / "quiet"));
  TGameClient game(quiet.Port);
  EXPECT_EQ(game.Get("/healthz").first, 200);
  EXPECT_EQ(quiet.Stop(), 0);
  EXPECT_EQ(ReadFile(dir / "quiet" / "pdscores.out"),
            "pdscores listening on http://127.0.0.1:" + std::to_string(quiet.Port) + "\n");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pd::scores::test
