#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace pd {

// How long a request may take and how much it may bring back.
struct THttpLimits {
  long ConnectTimeoutMs = 5000;
  long TotalTimeoutMs = 10000;
  size_t MaxBodyBytes = 64 * 1024;
};

// A blocking HTTP GET. One client serves one thread at a time; Cancel may come from another.
class THttpClient {
 public:
  virtual ~THttpClient() = default;
  // True with the response body; false with a short reason (no connection, time-out, an HTTP
  // error status, a body over the limit, an address of another scheme than http or https).
  // An HTTP error status gives the reason "HTTP <status>" and leaves the answer's body in
  // `body`: a service says there why it refused.
  virtual bool Get(const std::string& url, std::string& body, std::string& error) = 0;
  // Makes a running Get give up soon; later calls fail at once.
  virtual void Cancel() = 0;
};

// libcurl: http and https with the system's certificate checks; redirects only to the same
// scheme, at most three.
std::unique_ptr<THttpClient> MakeCurlHttpClient(const THttpLimits& limits = {});

}  // namespace pd
