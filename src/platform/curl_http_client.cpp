#include <curl/curl.h>

#include <atomic>
#include <exception>
#include <mutex>
#include <string>

#include "platform/http_client.h"
#include "platform/web_address.h"

namespace pd {
namespace {

std::once_flag CurlStarted;

struct TTransfer {
  std::string* Body;
  size_t MaxBody;
  bool TooLarge = false;
  const std::atomic<bool>* Cancelled;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<TTransfer*>(user);
  const size_t n = size * count;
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

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<TTransfer*>(user)->Cancelled->load() ? 1 : 0;
}

class TCurlHttpClient : public THttpClient {
 public:
  explicit TCurlHttpClient(const THttpLimits& limits) : Limits(limits) {
    std::call_once(CurlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  }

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
    CURL* curl = curl_easy_init();
    if (!curl) {
      error = "no HTTP client";
      return false;
    }
    TTransfer transfer{&body, Limits.MaxBodyBytes, false, &Cancelled};
    char reason[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, scheme.c_str());
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Limits.ConnectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Limits.TotalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // runs off the main thread
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "PlotDefender");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, reason);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (code == CURLE_OK && status >= 400) {
      error = "HTTP " + std::to_string(status);
      return false;
    }
    if (code == CURLE_OK) return true;
    body.clear();
    if (transfer.TooLarge) error = "answer too long";
    else if (code == CURLE_ABORTED_BY_CALLBACK) error = "cancelled";
    else error = reason[0] ? reason : curl_easy_strerror(code);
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
