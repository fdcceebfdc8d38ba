/*
 * Fetches an http or https address into a string through libcurl, which is loaded from a shared
 * library on first use rather than linked. LoadCurl binds each function named in PD_CURL_FUNCTIONS
 * and runs global_init once, keeping the outcome in function statics. Get then makes one easy
 * handle per request, with WriteBody capping the body and Progress polling a cancel flag that
 * Cancel sets. Failures return false with a short reason in `error`.
 */
#include <curl/curl.h>

#include <atomic>
#include <exception>
#include <string>

#include "platform/http_client.h"
#include "platform/shared_library.h"
#include "platform/web_address.h"

namespace pd {
namespace {

// One list of curl function names, expanded twice: into TCurl's typed pointer fields and into
// LoadCurl's binding calls, so the two stay in step.
#define PD_CURL_FUNCTIONS(X) \
  X(global_init) X(easy_init) X(easy_setopt) X(easy_perform) X(easy_getinfo) X(easy_cleanup) X(easy_strerror)

// libcurl's functions, found when the first request is made (see TSharedLibrary).
struct TCurl {
#define PD_CURL_FIELD(name) decltype(&curl_##name) name = nullptr;
  PD_CURL_FUNCTIONS(PD_CURL_FIELD)
#undef PD_CURL_FIELD
};

// libcurl, loaded and started once; null, with `why` set, when it cannot be.
const TCurl* LoadCurl(std::string& why) {
  static TSharedLibrary library(PD_CURL_SONAME);
  static TCurl curl;
  // Runs once, as a static initialiser; `all &&` stops binding at the first missing function, and
  // global_init runs only when every function was found.
  static const bool ready = [] {
    bool all = library.Loaded();
#define PD_CURL_BIND(name) all = all && library.Bind(curl.name, "curl_" #name);
    PD_CURL_FUNCTIONS(PD_CURL_BIND)
#undef PD_CURL_BIND
    return all && curl.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  }();
  if (!ready) why = library.Error().empty() ? "libcurl cannot be started" : library.Error();
  return ready ? &curl : nullptr;
}

struct TTransfer {
  std::string* Body;
  size_t MaxBody;
  bool TooLarge = false;
  const std::atomic<bool>* Cancelled;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<TTransfer*>(user);
  const size_t n = size * count;
  // The cap is checked before appending: with MaxBody 1000 and 900 bytes held, a 200-byte chunk is
  // refused and none of it kept.
  if (t->Body->size() + n > t->MaxBody) {
    t->TooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  try {
    t->Body->append(data, n);
  } catch (const std::exception&) {
    t->TooLarge = true;  // nothing may leave this callback of a C library
    return 0;
  }
  return n;
}

// A non-zero return makes curl abort the transfer with CURLE_ABORTED_BY_CALLBACK, which Get
// reports as cancelled.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<TTransfer*>(user)->Cancelled->load() ? 1 : 0;
}

class TCurlHttpClient : public THttpClient {
 public:
  explicit TCurlHttpClient(const THttpLimits& limits) : Limits(limits) {}

  bool Get(const std::string& url, std::string& body, std::string& error) override {
    body.clear();
    const std::string scheme(WebScheme(url));
    if (scheme.empty()) {
      error = "not an http or https address";
      return false;
    }
    if (Cancelled.load()) {
      error = "cancelled";
      return false;
    }
    const TCurl* api = LoadCurl(error);
    if (!api) return false;
    CURL* curl = api->easy_init();
    if (!curl) {
      error = "no HTTP client";
      return false;
    }
    TTransfer transfer{&body, Limits.MaxBodyBytes, false, &Cancelled};
    char reason[CURL_ERROR_SIZE] = {};
    api->easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Only the address's own scheme is allowed, for the request and for every redirect.
    api->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, scheme.c_str());
    api->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());
    api->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api->easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    api->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Limits.ConnectTimeoutMs);
    api->easy_setopt(curl, CURLOPT_TIMEOUT_MS, Limits.TotalTimeoutMs);
    api->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // runs off the main thread
    api->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    api->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    api->easy_setopt(curl, CURLOPT_USERAGENT, "PlotDefender");
    api->easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    api->easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    api->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    api->easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    api->easy_setopt(curl, CURLOPT_ERRORBUFFER, reason);
    const CURLcode code = api->easy_perform(curl);
    long status = 0;
    api->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    api->easy_cleanup(curl);
    // A completed transfer whose status is 400 or above still counts as a failure, reported by its
    // status number.
    if (code == CURLE_OK && status >= 400) {
      error = "HTTP " + std::to_string(status);
      return false;
    }
    if (code == CURLE_OK) return true;
    // A hit cap also ends curl with an error code, so TooLarge is checked before the code decides
    // the message.
    body.clear();
    if (transfer.TooLarge) error = "answer too long";
    else if (code == CURLE_ABORTED_BY_CALLBACK) error = "cancelled";
    else error = reason[0] ? reason : api->easy_strerror(code);
    return false;
  }

  void Cancel() override { Cancelled.store(true); }

 private:
  THttpLimits Limits;
  std::atomic<bool> Cancelled{false};
};

}  // namespace

std::unique_ptr<THttpClient> MakeCurlHttpClient(const THttpLimits& limits) {
  return std::make_unique<TCurlHttpClient>(limits);
}

}  // namespace pd
