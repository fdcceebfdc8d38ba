/*
 * Builds the score service's URLs and payload and runs the two-request exchange: a version query
 * whose reply supplies an echo value, then the encoded submission carrying it. TScoreSender runs
 * SubmitScore over the outbox on its own thread, removing settled scores and filling a report the
 * owning thread reads once Done is set.
 */
#include "screens/online_score.h"

#include <algorithm>
#include <exception>

#include "screens/score_outbox.h"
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

std::string ScoreSubmissionUrl(std::string_view base, std::string_view encodedPayload, std::string_view submissionId) {
  std::string url = ScriptAddress(base, "hs&prg=" + std::string(ProductName) + "&inf=" + std::string(encodedPayload));
  if (!submissionId.empty()) url += "&sid=" + std::string(submissionId);
  return url;
}

std::string OnlineTableUrl(std::string_view base, int highScoreTab) {
  return ScriptAddress(base, "prg=" + std::string(ProductName) + "&show&type=" + std::to_string(highScoreTab));
}

bool VersionReplyOk(std::string_view reply) { return reply.substr(0, 2) == "OK"; }

std::string EchoValue(std::string_view reply) {
  std::string_view rest = reply, value;
  // Each round takes the text up to the next '|'; once none is left the value becomes empty and
  // stays so. E.g. "OK|a|b|c|d|e" yields "d", while "OK|a|b" yields empty.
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
  // A 37-byte payload gets three '0' bytes to reach 40; one already a multiple of five gets none.
  std::string payload = "type=" + std::to_string(entry.Difficulty) + "|name=" + entry.Name +
                        "|score=" + std::to_string(entry.Score) + "|key=" + std::string(1, key) + "|p=" +
                        std::string(echo) + "|add=" + entry.Country + "|z=";
  while (payload.size() % 5 != 0) payload += '0';
  return payload;
}

bool ScoreRefusedForGood(std::string_view answer) {
  // The service's reasons for a score that no later attempt can change.
  for (std::string_view reason : {"bad length", "bad symbol", "bad fields", "bad difficulty", "bad name",
                                  "bad country", "bad score", "used submission id"})
    if (answer == "ERR|" + std::string(reason)) return true;
  return false;
}

TSubmitResult SubmitScore(THttpClient& http, const TOnlineSettings& settings, const TScoreEntry& entry,
                          std::string_view submissionId, std::string* why) {
  std::string unused;
  // A null `why` is redirected to a local string, so the code below can always write a reason.
  std::string& reason = why ? *why : unused;
  reason.clear();
  if (settings.BaseAddress.empty()) {
    reason = "no score service is set";
    return TSubmitResult::NoService;
  }
  std::string reply, error;
  if (!http.Get(VersionQueryUrl(settings.BaseAddress), reply, error)) {
    reason = "the version query failed: " + error;
    return TSubmitResult::NoConnection;
  }
  if (!VersionReplyOk(reply)) {
    reason = "the service's version reply is not OK";
    return TSubmitResult::Refused;
  }
  const std::string payload = ScorePayload(entry, settings.KeyChar, EchoValue(reply));
  std::string answer;
  if (!http.Get(ScoreSubmissionUrl(settings.BaseAddress, EncodeText(payload), submissionId), answer, error)) {
    // A failed request is final only when the client's error is exactly "HTTP 400" and the body is
    // one of the permanent reasons; anything else counts as a request that may have been lost.
    const bool forGood = error == "HTTP 400" && ScoreRefusedForGood(answer);
    reason = forGood ? "the service refused it for good: " + answer : "the submission failed: " + error;
    return forGood ? TSubmitResult::Rejected : TSubmitResult::NoConnection;
  }
  return TSubmitResult::Sent;
}

TScoreSender::TScoreSender(std::unique_ptr<THttpClient> http, TOnlineSettings settings,
                           std::shared_ptr<TScoreOutbox> outbox, std::string freshId)
    : Http(std::move(http)), Outbox(std::move(outbox)) {
  // The thread holds its own moved copies of settings and freshId; only the worker writes Report
  // until Done is stored.
  Worker = std::thread([this, settings = std::move(settings), freshId = std::move(freshId)] {
    // Nothing from the network may end the game from this thread: a reply that cannot be
    // taken in (memory running out) is a submission that did not go, and stays in the outbox.
    try {
      Run(settings, freshId);
    } catch (const std::exception& e) {
      // A throw before the player's score got a result still reports it as not sent.
      if (!freshId.empty() && !Report.Fresh) Report.Fresh = TSubmitResult::NoConnection;
      try {
        Report.Why = e.what();
      } catch (const std::exception&) {  // no memory even for the reason: the report goes without it
      }
    }
    Done.store(true);
  });
}

void TScoreSender::Run(const TOnlineSettings& settings, const std::string& freshId) {
  // The scores of this run: those waiting when it began, the player's new one first. A score
  // added meanwhile waits for the next run.
  std::vector<TUnsentScore> run = Outbox->Scores();
  // Moves the fresh score to the front and keeps the others' order: [A, B, F] with fresh F becomes
  // [F, A, B].
  std::stable_partition(run.begin(), run.end(), [&freshId](const TUnsentScore& s) { return s.Id == freshId; });
  for (const TUnsentScore& score : run) {
    std::string why;
    const TSubmitResult result = SubmitScore(*Http, settings, score.Score, score.Id, &why);
    const bool settled = result == TSubmitResult::Sent || result == TSubmitResult::Rejected;
    if (result != TSubmitResult::Sent) Report.Why = why;
    if (settled) Outbox->Remove(score.Id);
    if (score.Id == freshId) Report.Fresh = result;
    else if (result == TSubmitResult::Sent) ++Report.EarlierSent;
    if (!settled) break;  // the service cannot be reached or takes nothing now: the rest waits too
  }
  // A fresh id absent from the outbox never gets a result in the loop, so it is reported as not
  // sent.
  if (!freshId.empty() && !Report.Fresh) Report.Fresh = TSubmitResult::NoConnection;
}

TScoreSender::~TScoreSender() {
  // Cancel before join, so a blocking request returns instead of holding the join on the network.
  Http->Cancel();
  if (Worker.joinable()) Worker.join();
}

std::optional<TSendReport> TScoreSender::TakeResult() {
  // Done is read atomically before Report is handed out, so the worker's writes are complete;
  // Taken makes every later call return nothing.
  if (Taken || !Done.load()) return std::nullopt;
  Taken = true;
  return Report;
}

}  // namespace pd
