// The real pdscores against hostile clients: hundreds of idle and trickling connections, too
// many from one address, heads and bodies far over the limits, and SIGTERM while they go on.
#include "child_process.h"
#include "game_client.h"
#include "score_store.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace pd::scores::test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kHugeBytes = size_t(300) << 20;
// The service lets 64 connections come from one address: the crowds come from many loopback
// addresses, the one honest client from 127.0.0.1.
constexpr int kConnectionsPerAddress = 50;

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// A connection to the service from 127.0.X.Y, or -1.
int ConnectFrom(int port, uint32_t sourceHostOrder) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in from{};
  from.sin_family = AF_INET;
  from.sin_addr.s_addr = htonl(sourceHostOrder);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(uint16_t(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
      connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// `count` connections, kConnectionsPerAddress from each address from 127.0.`net`.1 on.
std::vector<int> OpenCrowd(int port, int count, int net) {
  std::vector<int> fds;
  for (int i = 0; i < count; ++i) {
    const uint32_t source = (127u << 24) | (uint32_t(net) << 8) | uint32_t(1 + i / kConnectionsPerAddress);
    const int fd = ConnectFrom(port, source);
    if (fd >= 0) fds.push_back(fd);
  }
  return fds;
}

void CloseAll(std::vector<int>& fds) {
  for (const int fd : fds) close(fd);
  fds.clear();
}

bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

// Whether the service has ended this connection: the stream ended or was reset, or an answer
// came (the connections this is asked about never finish a request, so any answer refuses).
bool EndedByService(int fd) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return false;
  char buf[256];
  const ssize_t n = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
  return n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
}

// Clients that send a request line and then one more header line every two seconds, never
// finishing, until stopped.
class TTricklers {
 public:
  TTricklers(int port, int count, int net) : fds_(OpenCrowd(port, count, net)) {
    for (const int fd : fds_) SendAll(fd, "GET /healthz HTTP/1.1\r\nHost: x\r\n");
    thread_ = std::thread([this] {
      for (int line = 0; !stop_; ++line) {
        for (int i = 0; i < 20 && !stop_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (const int fd : fds_) SendAll(fd, "X-Slow-" + std::to_string(line) + ": a\r\n");
      }
    });
  }
  ~TTricklers() {
    stop_ = true;
    thread_.join();
    CloseAll(fds_);
  }
  const std::vector<int>& Fds() const { return fds_; }

 private:
  std::vector<int> fds_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Sends `head` and then `part` over and over up to `total` bytes (stopping when the service
// stops reading), then `tail`; returns the answer's status, or 0 when the connection was
// closed without one.
int SendHuge(int port, const std::string& head, const std::string& part, size_t total, const std::string& tail) {
  const int fd = ConnectFrom(port, INADDR_LOOPBACK);
  if (fd < 0) return -1;
  timeval t{2, 0};
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t);
  bool sending = SendAll(fd, head);
  for (size_t sent = 0; sending && sent < total; sent += part.size()) sending = SendAll(fd, part);
  if (sending) SendAll(fd, tail);
  timeval r{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &r, sizeof r);
  char buf[64] = {};
  const ssize_t n = recv(fd, buf, sizeof buf - 1, 0);
  close(fd);
  int status = 0;
  if (n > 0 && std::sscanf(buf, "HTTP/1.%*d %d", &status) != 1) status = -1;
  return status;
}

int64_t PeakResidentKb(pid_t pid) {
  const std::string status = ReadFile("/proc/" + std::to_string(pid) + "/status");
  const size_t at = status.find("VmHWM:");
  return at == std::string::npos ? -1 : std::stoll(status.substr(at + 6));
}

TEST(Exposure, HostileClientsNeitherStallNorSwellTheServiceAndSigtermEndsIt) {
  // Hundreds of connections on both ends of loopback.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  if (files.rlim_cur < 2100) GTEST_SKIP() << "only " << files.rlim_cur << " open files allowed";

  const fs::path dir = fs::temp_directory_path() / ("pdscores-exposure-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  TRealService service;
  ASSERT_TRUE(service.Start(dir));
  const int port = service.Port;
  TGameClient game(port);
  constexpr int kStored = 20;
  for (int i = 0; i < kStored; ++i) ASSERT_EQ(game.Send(GoodPayload(i % 3, "Stayer", 1000 + i)).second, "OK");

  {
    // 800 silent connections and 100 trickling ones: an honest request still goes through.
    std::vector<int> idle = OpenCrowd(port, 800, 1);
    TTricklers slow(port, 100, 2);
    const auto opened = Clock::now();
    ASSERT_EQ(idle.size(), 800u);
    ASSERT_EQ(slow.Fds().size(), 100u);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    httplib::Client honest("127.0.0.1", port);
    honest.set_connection_timeout(5, 0);
    honest.set_read_timeout(5, 0);
    const auto asked = Clock::now();
    const auto table = honest.Get("/cgi/version.pl?prg=PlotDefender&show&type=1");
    const double answeredIn = SecondsSince(asked);
    EXPECT_TRUE(table) << "no answer within 5 s among 900 hostile connections";
    if (table) {
      EXPECT_EQ(table->status, 200);
      EXPECT_NE(table->body.find("Stayer"), std::string::npos);
    }
    EXPECT_LT(answeredIn, 3.0) << "the table took " << answeredIn << " s (it should take well under 1 s)";
    std::cout << "table answered in " << answeredIn * 1000 << " ms among 900 hostile connections\n";

    // Every request has ten seconds for its head and body, however its bytes trickle in.
    size_t slowEnded = 0, idleEnded = 0;
    while (SecondsSince(opened) < 16 && slowEnded < slow.Fds().size()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      slowEnded = 0;
      for (const int fd : slow.Fds()) slowEnded += EndedByService(fd);
    }
    for (const int fd : idle) idleEnded += EndedByService(fd);
    EXPECT_EQ(slowEnded, slow.Fds().size()) << "trickling connections still open after " << SecondsSince(opened) << " s";
    EXPECT_EQ(idleEnded, idle.size());
    CloseAll(idle);
  }

  {
    // One address gets 64 connections at once; those past them are closed at once.
    std::vector<int> fromOne;
    for (int i = 0; i < 70; ++i) fromOne.push_back(ConnectFrom(port, (127u << 24) | (5u << 8) | 1u));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    size_t ended = 0;
    for (const int fd : fromOne) ended += fd < 0 || EndedByService(fd);
    EXPECT_EQ(ended, 6u);
    for (const int fd : fromOne)
      if (fd >= 0) close(fd);
  }

  // Heads and bodies far over the limits are refused (or their connection closed), never read
  // whole and never answered 200.
  const std::string manyHeaders = "X-Filler: " + std::string(8000, 'a') + "\r\n";
  const std::string chunk = "10000\r\n" + std::string(0x10000, 'b') + "\r\n";
  struct TCase {
    const char* What;
    std::string Head, Part, Tail;
    size_t Total;
  };
  const TCase cases[] = {
      {"one 300 MiB header line", "GET /healthz HTTP/1.1\r\nX-Long: ", std::string(0x10000, 'a'), "\r\n\r\n", kHugeBytes},
      {"300 MiB of 8 KB headers", "GET /healthz HTTP/1.1\r\n", manyHeaders, "\r\n", kHugeBytes},
      {"9 KB of headers", "GET /healthz HTTP/1.1\r\n", std::string("X-Filler: ") + std::string(1000, 'c') + "\r\n", "\r\n",
       9 * 1024},
      {"a 300 MiB request line", "GET /healthz?", std::string(0x10000, 'q'), " HTTP/1.1\r\n\r\n", kHugeBytes},
      {"a 300 MiB chunked body", "POST /healthz HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n", chunk,
       "0\r\n\r\n", kHugeBytes},
      {"a 300 MiB chunked GET", "GET /healthz HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n", chunk,
       "0\r\n\r\n", kHugeBytes},
      {"a declared 300 MiB body", "POST /healthz HTTP/1.1\r\nHost: x\r\nContent-Length: 314572800\r\n\r\n",
       std::string(0x10000, 'd'), "", kHugeBytes},
      {"a 2 KB body", "GET /healthz HTTP/1.1\r\nHost: x\r\nContent-Length: 2048\r\n\r\n", std::string(2048, 'e'), "", 2048},
  };
  for (const TCase& c : cases) {
    const auto started = Clock::now();
    const int status = SendHuge(port, c.Head, c.Part, c.Total, c.Tail);
    EXPECT_TRUE(status == 0 || status == 400 || status == 408 || status == 413 || status == 414 || status == 431)
        << c.What << ": " << status;
    std::cout << c.What << ": " << (status ? "status " + std::to_string(status) : std::string("closed")) << " after "
              << SecondsSince(started) << " s\n";
  }
  EXPECT_EQ(game.Get("/healthz").first, 200);
  const int64_t peakKb = PeakResidentKb(service.Pid());
  std::cout << "peak resident memory " << peakKb / 1024 << " MiB\n";
  EXPECT_GT(peakKb, 0);
  EXPECT_LT(peakKb, 200 * 1024);

  // SIGTERM while clients trickle, sit silent and send a body that never ends: the service is
  // gone at once, and every score it answered OK is kept.
  {
    TTricklers slow(port, 50, 3);
    std::vector<int> idle = OpenCrowd(port, 50, 4);
    const int endless = ConnectFrom(port, INADDR_LOOPBACK);
    SendAll(endless, "POST /healthz HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nz\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto signalled = Clock::now();
    EXPECT_EQ(service.Stop(), 0);
    const double exitIn = SecondsSince(signalled);
    std::cout << "exited " << exitIn * 1000 << " ms after SIGTERM\n";
    EXPECT_LT(exitIn, 3.0);
    close(endless);
    CloseAll(idle);
  }
  EXPECT_EQ(OpenStore("sqlite:" + (dir / "scores.db").string())->All().size(), size_t(kStored));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pd::scores::test
