/*
 * Drives the paced HTTP load behind RunPacedLoad from one thread: loopback keep-alive connections
 * are opened up front, a min-heap orders them by when their next request is due, and one epoll
 * loop sends due requests, reads answers and closes failures. Each TConnection carries its own
 * send count, waiting flag, due and ready times and receive buffer. WholeAnswer frames each answer
 * from that buffer, and the local finish lambda is the one place a connection is closed or given
 * its next due time.
 */
#include "paced_load.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <queue>

namespace {

using Clock = std::chrono::steady_clock;

struct TConnection {
  int Fd = -1;
  int Sent = 0;              // requests sent on this connection
  bool Waiting = false;      // for an answer
  Clock::time_point Due;     // of the request sent or to send next
  Clock::time_point Ready;   // when the previous answer came in
  std::string In;
};

// An answer not in this long after its request was due fails, and its connection is closed.
constexpr auto kGiveUpAfter = std::chrono::seconds(5);

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Connects while still blocking, then switches to non-blocking so the loop's recv never stalls;
// TCP_NODELAY keeps each small request from being held back. Returns -1 if the socket or the
// connect fails.
int Connect(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  return fd;
}

// The length of a whole answer at the start of `in` (head and Content-Length body), or 0
// while it is not all there; -1 for an answer that is not 200.
long WholeAnswer(const std::string& in) {
  // Only a 200 status on HTTP/1.1 counts; an answer with no Content-Length line is taken as head
  // only (length 0).
  const size_t headEnd = in.find("\r\n\r\n");
  if (headEnd == std::string::npos) return 0;
  if (in.compare(0, 12, "HTTP/1.1 200") != 0) return -1;
  size_t length = 0;
  const char* key = "\r\nContent-Length:";
  for (size_t at = 0; (at = in.find("\r\n", at)) < headEnd; at += 2) {
    if (strncasecmp(in.c_str() + at, key, std::strlen(key)) == 0) {
      length = std::strtoul(in.c_str() + at + std::strlen(key), nullptr, 10);
      break;
    }
  }
  const size_t whole = headEnd + 4 + length;
  return in.size() >= whole ? long(whole) : 0;
}

}  // namespace

TPacedResult RunPacedLoad(int port, int connections, int requests, double rate, const std::vector<std::string>& paths) {
  TPacedResult result;
  // Request n (n = c + k·C) falls due at start + n / rate: for example C = 100 at 1000 requests/s
  // gives a period of 0.1 s, and connection 3's second request (n = 103) is due 0.103 s after
  // start.
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(connections / rate));
  const int ep = epoll_create1(EPOLL_CLOEXEC);
  std::vector<TConnection> conns(static_cast<size_t>(connections));
  const auto start = Clock::now() + std::chrono::milliseconds(100);
  using TDue = std::pair<Clock::time_point, int>;
  std::priority_queue<TDue, std::vector<TDue>, std::greater<>> due;  // connections with a request to send
  int open = 0;
  // Connections past the request count are never opened and keep Fd -1.
  for (int c = 0; c < connections && c < requests; ++c) {
    TConnection& k = conns[size_t(c)];
    k.Fd = Connect(port);
    if (k.Fd < 0) {
      // All of this connection's requests fail: ceil((requests - c) / C), e.g. requests 10, C 4, c
      // 1 gives 3 (requests 1, 5, 9).
      result.Failed += (requests - c + connections - 1) / connections;
      continue;
    }
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u32 = uint32_t(c);
    epoll_ctl(ep, EPOLL_CTL_ADD, k.Fd, &ev);
    k.Due = start + period * c / connections;
    due.push({k.Due, c});
    ++open;
  }
  // Index of the next request this connection will send; Sent was already raised for one in
  // flight.
  auto nextOf = [&](int c) { return c + conns[size_t(c)].Sent * connections; };
  auto finish = [&](int c, bool broken) {
    TConnection& k = conns[size_t(c)];
    if (broken) {
      // Counts the rest as failed, stepping back one stride to include the request still in
      // flight: C 4, c 1, Sent 2, waiting gives 5 and 9 of 10.
      for (int n = nextOf(c) - (k.Waiting ? connections : 0); n < requests; n += connections) ++result.Failed;
      close(k.Fd);
      k.Fd = -1;
      --open;
      return;
    }
    k.Waiting = false;
    k.Ready = Clock::now();
    if (nextOf(c) >= requests) {
      close(k.Fd);
      k.Fd = -1;
      --open;
      return;
    }
    // When the answer came after the next due time, that time is already past, so the request goes
    // out on the next pass and LateMs measures from the answer instead.
    k.Due = start + period * (int64_t(k.Sent) * connections + c) / connections;
    due.push({k.Due, c});
  };
  std::vector<epoll_event> events(256);
  char buf[65536];
  auto lastGiveUpCheck = Clock::now();
  while (open > 0) {
    const auto now = Clock::now();
    if (now - lastGiveUpCheck > std::chrono::milliseconds(100)) {
      lastGiveUpCheck = now;
      for (int c = 0; c < connections; ++c)
        if (conns[size_t(c)].Fd >= 0 && conns[size_t(c)].Waiting && now - conns[size_t(c)].Due > kGiveUpAfter) {
          result.LatencyMs.push_back(Ms(now - conns[size_t(c)].Due));  // at least this long, and failed
          finish(c, true);
        }
    }
    while (!due.empty() && due.top().first <= now) {
      const int c = due.top().second;
      due.pop();
      TConnection& k = conns[size_t(c)];
      const std::string request = "GET " + paths[size_t(nextOf(c)) % paths.size()] +
                                  " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
      result.LateMs.push_back(Ms(Clock::now() - std::max(k.Due, k.Ready)));
      ++k.Sent;
      k.Waiting = true;
      // A short or failed send breaks the connection; Waiting is already set, so this request
      // counts as failed too.
      if (send(k.Fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())) finish(c, true);
    }
    int waitMs = 100;
    if (!due.empty()) {
      const double untilNext = Ms(due.top().first - Clock::now());
      // Rounds up and adds 1 ms so the wait never ends before the next due time; with nothing due,
      // 100 ms keeps the give-up check running.
      waitMs = untilNext <= 0 ? 0 : int(untilNext) + 1;
    }
    const int n = epoll_wait(ep, events.data(), int(events.size()), waitMs);
    for (int i = 0; i < n; ++i) {
      const int c = int(events[size_t(i)].data.u32);
      TConnection& k = conns[size_t(c)];
      // An earlier event in this batch may already have closed it.
      if (k.Fd < 0) continue;
      const ssize_t got = recv(k.Fd, buf, sizeof buf, 0);
      if (got <= 0) {
        finish(c, true);
        continue;
      }
      k.In.append(buf, size_t(got));
      const long whole = WholeAnswer(k.In);
      // Data with no request waiting, or a non-200 answer, breaks the connection.
      if (whole < 0 || !k.Waiting) {
        finish(c, true);
      } else if (whole > 0) {
        result.LatencyMs.push_back(Ms(Clock::now() - k.Due));
        // Bytes past the answer stay buffered for the next one.
        k.In.erase(0, size_t(whole));
        finish(c, false);
      }
    }
  }
  close(ep);
  return result;
}
