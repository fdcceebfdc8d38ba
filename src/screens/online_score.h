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

std::string VersionQueryUrl(std::string_view base);
std::string ScoreSubmissionUrl(std::string_view base, std::string_view encodedPayload);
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

enum class TSubmitResult { Sent, Refused, NoConnection, NoService };

// The version query and then the submission, blocking. Refused: the version reply did not
// start with "OK"; NoConnection: either request failed; NoService: the settings name no
// service, and nothing was asked of the network.
TSubmitResult SubmitScore(THttpClient& http, const TOnlineSettings& settings, const TScoreEntry& entry);

// One submission on a worker thread, so the window keeps drawing while it runs. The frame
// loop asks for the result with TakeResult.
class TScoreSender {
 public:
  TScoreSender(std::unique_ptr<THttpClient> http, TOnlineSettings settings, TScoreEntry entry);
  // Cancels a request still running and waits for the worker.
  ~TScoreSender();
  TScoreSender(const TScoreSender&) = delete;
  TScoreSender& operator=(const TScoreSender&) = delete;

  bool Finished() const { return Done.load(); }
  // The result once, after the worker has finished; nothing before.
  std::optional<TSubmitResult> TakeResult();

 private:
  std::unique_ptr<THttpClient> Http;
  std::atomic<bool> Done{false};
  bool Taken = false;
  TSubmitResult Result = TSubmitResult::NoConnection;
  std::thread Worker;
};

}  // namespace pd
