#pragma once
#include "rate_limiter.h"
#include "score_payload.h"
#include "score_store.h"
#include "table_page.h"

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace pd::scores {

struct TServiceConfig {
  TLimits Limits;
  std::string GameVersion = "1.0";  // the second field of the version reply
  int64_t NonceLifetimeSeconds = 600;
  double SubmitsPerMinute = 6, SubmitBurst = 5;      // per client, 0 = no limit
  double VersionsPerMinute = 30, VersionBurst = 10;  // per client, 0 = no limit
  // How long a rendered table may be served before it is read again. Submissions through this
  // instance clear it at once; another instance's show up within this time.
  int64_t TableCacheMs = 1000;
  int TopCount = 100;
};

// One HTTP answer, whatever carries it.
struct TReply {
  int Status = 200;
  std::string ContentType = "text/plain; charset=utf-8";
  std::string Body;
};

// The game's protocol and the public table, independent of the HTTP library: the script path
// with its three query forms, and the JSON table. Safe to call from many threads.
class TScoreService {
 public:
  using TClock = std::function<int64_t()>;
  using TLog = std::function<void(std::string_view)>;

  // wallSeconds dates nonces and scores; steadyMs drives rate limits and the table cache.
  TScoreService(TScoreStore& store, TServiceConfig config, TClock wallSeconds, TClock steadyMs,
                TLog log);

  // GET /cgi/version.pl?<rawQuery>; client identifies the sender for rate limits only;
  // acceptLanguage is the request's Accept-Language header (empty without one), which picks
  // the table page's language unless its lang parameter does: an HTML reply varies by it.
  TReply HandleScript(std::string_view rawQuery, const std::string& client, std::string_view acceptLanguage = {});
  // GET /api/scores?type=N
  TReply HandleApiScores(std::string_view rawQuery);
  // GET /healthz: 200 while the store takes a write, else 503 with a short reason (the detail
  // goes to the log).
  TReply HandleHealth();

  const TServiceConfig& Config() const { return config_; }

 private:
  struct TCachedTable {
    bool Valid = false;
    int64_t MadeMs = 0;
    uint64_t Generation = 0;  // counts the submissions that cleared this table
    std::array<std::string, 2 * PageLanguageCount> Html;  // by HtmlIndex
    std::string Json;
  };

  TReply VersionReply(const std::string& client);
  TReply Submit(const std::string* inf, const std::string& submissionId, const std::string& client);
  TReply Table(int difficulty, bool json, TPageLanguage language = TPageLanguage::Russian, bool chosen = false);
  // The page in a language, chosen by the reader's link or by the browser.
  static size_t HtmlIndex(TPageLanguage language, bool chosen) { return size_t(language) * 2 + (chosen ? 1 : 0); }
  // The shared bucket when the store keeps one (every instance counts), else this instance's.
  bool Allow(TRateLimiter& local, std::string_view bucket, double perMinute, double burst,
             const std::string& client);
  TReply Unavailable(const TStoreUnavailable& e);
  void PruneNoncesNowAndThen(int64_t now);
  void Log(std::string_view line);

  TScoreStore& store_;
  TServiceConfig config_;
  TClock wallSeconds_, steadyMs_;
  TLog log_;
  TRateLimiter submitLimiter_, versionLimiter_;
  std::mutex cacheMutex_;
  std::array<TCachedTable, 3> cache_;
  std::atomic<int64_t> lastPrune_{0};
};

}  // namespace pd::scores
