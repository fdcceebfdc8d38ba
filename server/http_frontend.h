#pragma once
#include "access_log.h"
#include "score_service.h"

#include <memory>
#include <string>

namespace pd::scores {

struct THttpOptions {
  std::string Host = "127.0.0.1";
  int Port = 8080;  // 0 picks a free port
  std::string CertFile, KeyFile;  // both set: HTTPS
  // Behind a reverse proxy: take the client address for rate limits from the last
  // X-Forwarded-For entry (the one the proxy added), not from the proxy's own address.
  bool TrustProxy = false;
  // Event loops, each serving any number of connections; a request's database work runs on
  // its loop, so a few more than the cores keep a slow database from holding up the rest.
  int Threads = 8;
  // Connections open at once: in all, and from one client address (0: no per-address limit).
  // Behind a proxy (TrustProxy) every connection comes from the proxy, so the per-address
  // limit is left to it.
  int MaxConnections = 2000;
  int MaxConnectionsPerClient = 64;
  // A line per request goes here when set (see access_log.h); nothing is formatted otherwise.
  TAccessLog* AccessLog = nullptr;
};

// The HTTP side: routes, request size and time limits, security headers, and the rule that
// no exception text ever reaches a client. Event-driven (libmicrohttpd on epoll): an idle or
// trickling connection costs a little memory, never a worker.
class THttpFrontend {
 public:
  THttpFrontend(TScoreService& service, THttpOptions options);
  ~THttpFrontend();

  // Binds the address and starts serving; returns the port, or -1 (the reason is in `error`).
  int Bind(std::string& error);
  // Waits until Stop(); false when serving never started.
  bool Run();
  // Closes every connection at once, whatever its client is doing; requests already being
  // answered finish first. Safe from any thread, more than once.
  void Stop();
  bool IsRunning() const;

  struct TImpl;

 private:
  std::unique_ptr<TImpl> impl_;
};

}  // namespace pd::scores
