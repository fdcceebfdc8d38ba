#include "score_service.h"

#include "nonce.h"
#include "platform/text_util.h"
#include "query_string.h"
#include "table_page.h"

#include <algorithm>

namespace pd::scores {
namespace {

constexpr std::string_view kProduct = "PlotDefender";
constexpr int64_t kPruneEverySeconds = 60;

TReply Refuse(int status, std::string_view reason) {
  return TReply{status, "text/plain; charset=utf-8", "ERR|" + std::string(reason)};
}

std::string_view SubmitReason(TSubmitResult r) {
  switch (r) {
    case TSubmitResult::Stored: return "OK";
    case TSubmitResult::NonceUnknown: return "unknown nonce";
    case TSubmitResult::NonceExpired: return "expired nonce";
    case TSubmitResult::NonceUsed: return "used nonce";
    case TSubmitResult::AlreadyStored: return "OK";
    case TSubmitResult::SubmissionIdReused: return "used submission id";
  }
  return "refused";
}

// "0".."2" (or nothing, which means the first table); -1 for anything else.
int ParseDifficulty(const TQueryItem* type) {
  if (!type) return 0;
  if (!type->Value || type->Value->size() != 1) return -1;
  const char c = (*type->Value)[0];
  return c >= '0' && c <= '2' ? c - '0' : -1;
}

}  // namespace

TScoreService::TScoreService(TScoreStore& store, TServiceConfig config, TClock wallSeconds,
                             TClock steadyMs, TLog log)
    : store_(store),
      config_(std::move(config)),
      wallSeconds_(std::move(wallSeconds)),
      steadyMs_(std::move(steadyMs)),
      log_(std::move(log)),
      submitLimiter_(config_.SubmitsPerMinute, config_.SubmitBurst),
      versionLimiter_(config_.VersionsPerMinute, config_.VersionBurst) {}

TReply TScoreService::HandleScript(std::string_view rawQuery, const std::string& client,
                                   std::string_view acceptLanguage) try {
  const auto items = ParseQuery(rawQuery);
  if (!items) return Refuse(400, "bad query");
  const TQueryItem* prg = FindItem(*items, "prg");
  if (CountItems(*items, "prg") != 1 || !prg->Value || *prg->Value != kProduct)
    return Refuse(400, "unknown product");
  const bool version = CountItems(*items, "version") > 0;
  const bool submit = CountItems(*items, "hs") > 0;
  const bool show = CountItems(*items, "show") > 0;
  if (version + submit + show != 1) return Refuse(400, "bad query");
  if (version) return VersionReply(client);
  if (submit) {
    if (CountItems(*items, "inf") != 1) return Refuse(400, "bad length");
    const TQueryItem* inf = FindItem(*items, "inf");
    // A game that keeps unsent scores names each with an id (sid), the same in every attempt;
    // older games send none.
    const TQueryItem* sid = FindItem(*items, "sid");
    if (sid && (CountItems(*items, "sid") != 1 || !sid->Value || !IsSubmissionId(*sid->Value)))
      return Refuse(400, "bad submission id");
    return Submit(inf->Value ? &*inf->Value : nullptr, sid ? *sid->Value : std::string(), client);
  }
  if (CountItems(*items, "type") > 1) return Refuse(400, "bad type");
  const int difficulty = ParseDifficulty(FindItem(*items, "type"));
  if (difficulty < 0) return Refuse(404, "no such table");
  // The page's switch names the language; any other value leaves it to the browser.
  const TQueryItem* lang = CountItems(*items, "lang") == 1 ? FindItem(*items, "lang") : nullptr;
  const std::string_view chosen = lang && lang->Value ? std::string_view(*lang->Value) : "";
  return Table(difficulty, false, ChoosePageLanguage(chosen, acceptLanguage), IsPageLanguage(chosen));
} catch (const TStoreUnavailable& e) {
  return Unavailable(e);
}

TReply TScoreService::HandleApiScores(std::string_view rawQuery) try {
  const auto items = ParseQuery(rawQuery);
  if (!items || CountItems(*items, "type") > 1) return Refuse(400, "bad query");
  const int difficulty = ParseDifficulty(FindItem(*items, "type"));
  if (difficulty < 0) return Refuse(404, "no such table");
  return Table(difficulty, true);
} catch (const TStoreUnavailable& e) {
  return Unavailable(e);
}

// A database that is stalled or out of reach: the client may try again later; the detail goes
// only to the log.
TReply TScoreService::Unavailable(const TStoreUnavailable& e) {
  Log(std::string("database unavailable: ") + e.what());
  return Refuse(503, "database unavailable");
}

TReply TScoreService::HandleHealth() {
  try {
    store_.CheckWritable(wallSeconds_());
  } catch (const std::exception& e) {
    Log(std::string("health check: the database cannot write: ") + e.what());
    return Refuse(503, "database cannot write");
  }
  return TReply{200, "text/plain; charset=utf-8", "OK"};
}

TReply TScoreService::VersionReply(const std::string& client) {
  if (!Allow(versionLimiter_, "version", config_.VersionsPerMinute, config_.VersionBurst, client))
    return Refuse(429, "too many requests");
  const int64_t now = wallSeconds_();
  PruneNoncesNowAndThen(now);
  const std::string nonce = MakeNonce();
  store_.IssueNonce(nonce, now + config_.NonceLifetimeSeconds);
  // The game takes the fifth field as the value to echo, and only a field that a "|" closes:
  // hence the closing bar after the nonce.
  TReply r;
  r.Body = "OK|" + config_.GameVersion + "|" + std::string(kProduct) + "|" +
           std::to_string(config_.NonceLifetimeSeconds) + "|" + nonce + "|";
  return r;
}

TReply TScoreService::Submit(const std::string* inf, const std::string& submissionId, const std::string& client) {
  if (!Allow(submitLimiter_, "submit", config_.SubmitsPerMinute, config_.SubmitBurst, client)) {
    Log("submission refused: too many from one client");
    return Refuse(429, "too many submissions");
  }
  TScorePayload p;
  const TPayloadError e = ParseScorePayload(inf ? *inf : std::string(), config_.Limits, p);
  if (e != TPayloadError::Ok) {
    Log("submission refused: " + std::string(ReasonText(e)));
    return Refuse(400, ReasonText(e));
  }
  const int64_t now = wallSeconds_();
  const TScoreRow row{0, p.Difficulty, Cp1251ToUtf8(p.Name), Cp1251ToUtf8(p.Country), p.Score, now, submissionId};
  const TSubmitResult result = store_.SubmitScore(row, p.Nonce, now);
  if (result == TSubmitResult::AlreadyStored) {
    // A game whose answer to the first attempt was lost: the score is kept once, and the game
    // hears that it is.
    Log("score already stored: difficulty " + std::to_string(p.Difficulty) + ", " + std::to_string(p.Score) +
        " points, sent again");
    return TReply{200, "text/plain; charset=utf-8", "OK"};
  }
  if (result != TSubmitResult::Stored) {
    Log("submission refused: " + std::string(SubmitReason(result)));
    return Refuse(400, SubmitReason(result));
  }
  // The name is what moderation needs to find a score; the sender's address is not logged.
  Log("score stored: difficulty " + std::to_string(p.Difficulty) + ", " +
       std::to_string(p.Score) + " points, name \"" + row.Name + "\"");
  {
    std::lock_guard lock(cacheMutex_);
    cache_[size_t(p.Difficulty)].Valid = false;
    ++cache_[size_t(p.Difficulty)].Generation;
  }
  return TReply{200, "text/plain; charset=utf-8", "OK"};
}

TReply TScoreService::Table(int difficulty, bool json, TPageLanguage language, bool chosen) {
  const int64_t nowMs = steadyMs_();
  uint64_t generation = 0;
  {
    std::lock_guard lock(cacheMutex_);
    const TCachedTable& c = cache_[size_t(difficulty)];
    generation = c.Generation;
    if (c.Valid && nowMs - c.MadeMs < config_.TableCacheMs)
      return json ? TReply{200, "application/json", c.Json}
                  : TReply{200, "text/html; charset=utf-8", c.Html[HtmlIndex(language, chosen)]};
  }
  // Read outside the lock: a slow database must not hold up the other tables.
  const std::vector<TScoreRow> rows = store_.Top(difficulty, config_.TopCount);
  TCachedTable fresh{true, nowMs, generation, {}, RenderTableJson(difficulty, rows)};
  for (TPageLanguage l : {TPageLanguage::Russian, TPageLanguage::English})
    for (bool c : {false, true}) fresh.Html[HtmlIndex(l, c)] = RenderTablePage(difficulty, rows, l, c);
  TReply r = json ? TReply{200, "application/json", fresh.Json}
                  : TReply{200, "text/html; charset=utf-8", fresh.Html[HtmlIndex(language, chosen)]};
  std::lock_guard lock(cacheMutex_);
  // A score stored while we read may be missing from these rows: then they are not kept.
  if (cache_[size_t(difficulty)].Generation == generation) cache_[size_t(difficulty)] = std::move(fresh);
  return r;
}

void TScoreService::Log(std::string_view line) {
  if (log_) log_(line);
}

void TScoreService::PruneNoncesNowAndThen(int64_t now) {
  int64_t last = lastPrune_.load();
  if (now - last < kPruneEverySeconds || !lastPrune_.compare_exchange_strong(last, now)) return;
  // A used nonce is kept until it would have expired anyway, so a replay within its lifetime
  // is told "used"; after that it is simply unknown.
  store_.PruneNonces(now);
  // A shared bucket idle for as long as the slowest one takes to fill is full: forgetting it
  // changes nothing.
  double refillMs = 0;
  for (const auto& [perMinute, burst] : {std::pair{config_.SubmitsPerMinute, config_.SubmitBurst},
                                         std::pair{config_.VersionsPerMinute, config_.VersionBurst}})
    if (perMinute > 0) refillMs = std::max(refillMs, burst * 60000.0 / perMinute);
  store_.PruneSharedBuckets(int64_t(refillMs));
}

bool TScoreService::Allow(TRateLimiter& local, std::string_view bucket, double perMinute, double burst,
                          const std::string& client) {
  if (perMinute <= 0) return true;
  if (const std::optional<bool> shared = store_.TakeSharedToken(bucket, RateLimitKey(client), perMinute, burst))
    return *shared;
  return local.Allow(client, steadyMs_());
}

}  // namespace pd::scores
