#pragma once
#include "access_log.h"
#include "score_service.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace pd::scores {

struct THttpOptions {
  std::string Host = "127.0.0.1";
  int Port = 8080;  // 0 picks a free port
  std::string CertFile, KeyFile;  // both set: HTTPS
  // Behind a reverse proxy: take the client address for rate limits from the last
  // X-Forwarded-For entry (the one the proxy added), not from the proxy's own address.
  bool TrustProxy = false;
  int Threads = 8;
  // A line per request goes here when set (see access_log.h); nothing is formatted otherwise.
  TAccessLog* AccessLog = nullptr;
};

// The HTTP side: routes, request size and time limits, security headers, and the rule that
// no exception text ever reaches a client.
class THttpFrontend {
 public:
  THttpFrontend(TScoreService& service, THttpOptions options);
  ~THttpFrontend();

  // Binds the address; returns the port, or -1 (the reason is in `error`).
  int Bind(std::string& error);
  // Serves until Stop(); false when serving failed.
  bool Run();
  void Stop();
  bool IsRunning() const;

 private:
  TScoreService& service_;
  THttpOptions options_;
  std::unique_ptr<httplib::Server> server_;
};

}  // namespace pd::scores
