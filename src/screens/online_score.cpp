#include "screens/online_score.h"

#include <exception>

#include "screens/text_encoder.h"

namespace pd {
namespace {

std::string ScriptAddress(std::string_view base, std::string_view query) {
  std::string url(base);
  while (!url.empty() && url.back() == '/') url.pop_back();
  url += ScoreScriptPath;
  url += '?';
  url += query;
  return url;
}

}  // namespace

std::string VersionQueryUrl(std::string_view base) {
  return ScriptAddress(base, "version&prg=" + std::string(ProductName));
}

std::string ScoreSubmissionUrl(std::string_view base, std::string_view encodedPayload) {
  return ScriptAddress(base, "hs&prg=" + std::string(ProductName) + "&inf=" + std::string(encodedPayload));
}

std::string OnlineTableUrl(std::string_view base, int highScoreTab) {
  return ScriptAddress(base, "prg=" + std::string(ProductName) + "&show&type=" + std::to_string(highScoreTab));
}

bool VersionReplyOk(std::string_view reply) { return reply.substr(0, 2) == "OK"; }

std::string EchoValue(std::string_view reply) {
  std::string_view rest = reply, value;
  for (int round = 0; round < 5; ++round) {
    const size_t bar = rest.find('|');
    if (bar == std::string_view::npos) {
      value = {};
      continue;
    }
    value = rest.substr(0, bar);
    rest = rest.substr(bar + 1);
  }
  return std::string(value);
}

std::string ScorePayload(const TScoreEntry& entry, char key, std::string_view echo) {
  std::string payload = "type=" + std::to_string(entry.Difficulty) + "|name=" + entry.Name +
                        "|score=" + std::to_string(entry.Score) + "|key=" + std::string(1, key) + "|p=" +
                        std::string(echo) + "|add=" + entry.Country + "|z=";
  while (payload.size() % 5 != 0) payload += '0';
  return payload;
}

TSubmitResult SubmitScore(THttpClient& http, const TOnlineSettings& settings, const TScoreEntry& entry) {
  if (settings.BaseAddress.empty()) return TSubmitResult::NoService;
  std::string reply, error;
  if (!http.Get(VersionQueryUrl(settings.BaseAddress), reply, error)) return TSubmitResult::NoConnection;
  if (!VersionReplyOk(reply)) return TSubmitResult::Refused;
  const std::string payload = ScorePayload(entry, settings.KeyChar, EchoValue(reply));
  std::string answer;
  if (!http.Get(ScoreSubmissionUrl(settings.BaseAddress, EncodeText(payload)), answer, error))
    return TSubmitResult::NoConnection;
  return TSubmitResult::Sent;
}

TScoreSender::TScoreSender(std::unique_ptr<THttpClient> http, TOnlineSettings settings, TScoreEntry entry)
    : Http(std::move(http)) {
  Worker = std::thread([this, settings = std::move(settings), entry = std::move(entry)] {
    // Nothing from the network may end the game from this thread: a reply that cannot be
    // taken in (memory running out) is a submission that did not go.
    try {
      Result = SubmitScore(*Http, settings, entry);
    } catch (const std::exception&) {
      Result = TSubmitResult::NoConnection;
    }
    Done.store(true);
  });
}

TScoreSender::~TScoreSender() {
  Http->Cancel();
  if (Worker.joinable()) Worker.join();
}

std::optional<TSubmitResult> TScoreSender::TakeResult() {
  if (Taken || !Done.load()) return std::nullopt;
  Taken = true;
  return Result;
}

}  // namespace pd
