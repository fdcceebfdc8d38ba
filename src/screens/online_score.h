#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/http_client.h"
#include "screens/online_settings.h"

namespace pd {

inline constexpr std::string_view ScoreScriptPath = "/cgi/version.pl";
inline constexpr std::string_view ProductName = "PlotDefender";
// The one message the player gets when a score could not be sent.
inline constexpr std::string_view CantConnectText = "Can't connect to server!";
// What the online buttons say when no score service is configured (UTF-8; the game shows it
// in code page 1251).
inline constexpr std::string_view NoScoreServiceText = "Сервер рекордов не настроен";
// After a run that sent scores kept from earlier, followed by how many (UTF-8).
inline constexpr std::string_view EarlierSentText = "Отправлено ожидавших результатов: ";

std::string VersionQueryUrl(std::string_view base);
// With a submission id the service can tell a second attempt of a score it already stored
// from a new score ("&sid=" after the payload; a service that does not know it ignores it).
std::string ScoreSubmissionUrl(std::string_view base, std::string_view encodedPayload,
                               std::string_view submissionId = {});
std::string OnlineTableUrl(std::string_view base, int highScoreTab);

// True when a version reply lets a score go ("OK" first).
bool VersionReplyOk(std::string_view reply);
// The value a submission echoes back: the fifth "|"-separated field of the version reply,
// counted only where a "|" closes it; empty when the reply has fewer.
std::string EchoValue(std::string_view reply);

// What one submission sends. Texts are code page 1251.
struct TScoreEntry {
  std::string Name;
  std::string Country;
  int Score = 0;
  int Difficulty = 0;
};

// The payload before encoding, padded with "0" to whole groups of five bytes. The name and
// country go as the player wrote them, "|" and "=" included: the service finds the fields from
// the payload's fixed layout at both ends, not from the bars.
std::string ScorePayload(const TScoreEntry& entry, char key, std::string_view echo);

enum class TSubmitResult { Sent, Refused, NoConnection, NoService, Rejected };

// The version query and then the submission, blocking. Refused: the version reply did not
// start with "OK"; NoConnection: either request failed, so the score may or may not have
// arrived; NoService: the settings name no service, and nothing was asked of the network;
// Rejected: the service answered that it will never take this score (ScoreRefusedForGood).
// When it is not Sent, `why` (if given) says what went wrong, for the log.
TSubmitResult SubmitScore(THttpClient& http, const TOnlineSettings& settings, const TScoreEntry& entry,
                          std::string_view submissionId = {}, std::string* why = nullptr);

// True for the service's answer to a score whose own fields it refuses ("ERR|bad name"): sent
// again it would be refused again. A busy service, a wrong key or a stale nonce are not that.
bool ScoreRefusedForGood(std::string_view answer);

class TScoreOutbox;

// What one run of the sender did.
struct TSendReport {
  std::optional<TSubmitResult> Fresh;  // the score the player has just sent, when the run had one
  int EarlierSent = 0;                 // scores from earlier that the service took
  // Why the run stopped at a score, or why a score was refused for good; empty when all went.
  std::string Why;
};

// Sends the outbox's scores on a worker thread, so the window keeps drawing meanwhile: the
// player's new score `freshId` first (none when empty), then the others that were waiting when
// the run began, oldest first, each with a fresh nonce. A score leaves the outbox only once the
// service has settled it; the run stops at the first that cannot go (no connection, a busy or
// closed service), leaving the rest for later.
class TScoreSender {
 public:
  TScoreSender(std::unique_ptr<THttpClient> http, TOnlineSettings settings, std::shared_ptr<TScoreOutbox> outbox,
               std::string freshId);
  // Cancels a request still running and waits for the worker; what was not settled stays in
  // the outbox.
  ~TScoreSender();
  TScoreSender(const TScoreSender&) = delete;
  TScoreSender& operator=(const TScoreSender&) = delete;

  bool Finished() const { return Done.load(); }
  // The report once, after the worker has finished; nothing before.
  std::optional<TSendReport> TakeResult();

 private:
  void Run(const TOnlineSettings& settings, const std::string& freshId);
  std::unique_ptr<THttpClient> Http;
  std::shared_ptr<TScoreOutbox> Outbox;
  std::atomic<bool> Done{false};
  bool Taken = false;
  TSendReport Report;
  std::thread Worker;
};

}  // namespace pd
