// The game's own client (libcurl, the payload it builds, its encoder) against the real
// service: what the game sends is what the service stores.
#include "child_process.h"
#include "service_fixture.h"

#include "platform/file_replace.h"
#include "platform/text_util.h"
#include "screens/online_score.h"
#include "screens/score_outbox.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <ctime>

#include <gtest/gtest.h>

namespace pd::scores::test {
namespace {

TEST(GameClient, TheGamesSubmissionIsStored) {
  TServiceUnderTest s;
  TServiceConfig config;
  config.SubmitsPerMinute = config.VersionsPerMinute = 0;
  ASSERT_TRUE(s.Start("sqlite", config));
  const std::string base = "http://127.0.0.1:" + std::to_string(s.Port);
  const pd::TOnlineSettings settings{base, 'Q'};
  const auto http = pd::MakeCurlHttpClient();
  EXPECT_EQ(pd::SubmitScore(*http, settings, {L1251("Яша|Фермер"), L1251("Россия"), 12345, 2}), pd::TSubmitResult::Sent);
  EXPECT_EQ(pd::SubmitScore(*http, settings, {"Bob", "", 7, 0}), pd::TSubmitResult::Sent);
  const std::vector<TScoreRow> hard = s.Store->Top(2, 10);
  ASSERT_EQ(hard.size(), 1u);
  EXPECT_EQ(hard[0].Name, "Яша|Фермер");
  EXPECT_EQ(hard[0].Country, "Россия");
  EXPECT_EQ(hard[0].Score, 12345);
  ASSERT_EQ(s.Store->Top(0, 10).size(), 1u);
  // A key the service does not know is refused, and the game says it could not send.
  EXPECT_EQ(pd::SubmitScore(*http, {base, 'Z'}, {"Eve", "", 1, 1}), pd::TSubmitResult::NoConnection);
  EXPECT_TRUE(s.Store->Top(1, 10).empty());
}

// Names and countries as the player wrote them, through the real pdscores program: bars and
// "=" that look like the payload's own fields, sent by the game's own client, come back in
// the table exactly, each score once and with its own value.
TEST(GameClient, NamesWithBarsComeBackFromTheRealServiceAsWritten) {
  const fs::path dir = fs::temp_directory_path() / ("pd_names_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    TRealService service;
    ASSERT_TRUE(service.Start(dir));
    const pd::TOnlineSettings settings{"http://127.0.0.1:" + std::to_string(service.Port), 'Q'};
    const auto http = pd::MakeCurlHttpClient();
    const struct {
      const char* Name;
      const char* Country;
      int Score;
      const char* Json;  // the row as /api/scores gives it back
    } table[] = {
        {"A|score=9|B", "X|Y", 4321, R"("name":"A|score=9|B","country":"X|Y","score":4321)"},
        {"|p=|add=Z", "RU|z=00", 777, R"("name":"|p=|add=Z","country":"RU|z=00","score":777)"},
        {"Яша|Фермер=1", "Россия|key=Z", 55, R"("name":"Яша|Фермер=1","country":"Россия|key=Z","score":55)"},
    };
    for (const auto& c : table)
      EXPECT_EQ(pd::SubmitScore(*http, settings, {L1251(c.Name), L1251(c.Country), c.Score, 1}),
                pd::TSubmitResult::Sent) << c.Name;
    std::string json, error;
    ASSERT_TRUE(http->Get(settings.BaseAddress + "/api/scores?type=1", json, error)) << error;
    for (const auto& c : table) EXPECT_NE(json.find(c.Json), std::string::npos) << c.Json << "\n" << json;
    size_t rows = 0;
    for (size_t at = json.find("\"rank\":"); at != std::string::npos; at = json.find("\"rank\":", at + 1)) ++rows;
    EXPECT_EQ(rows, std::size(table)) << json;
    EXPECT_EQ(service.Stop(), 0);
  }
  fs::remove_all(dir);
}

// The real HTTP client, but the answer to every score submission is lost on the way back:
// the service has the score and the game does not know it.
class TLosingReplies : public pd::THttpClient {
 public:
  bool Get(const std::string& url, std::string& body, std::string& error) override {
    const bool ok = Real->Get(url, body, error);
    if (url.find("?hs&") == std::string::npos) return ok;
    body.clear();
    error = "connection reset";
    return false;
  }
  void Cancel() override { Real->Cancel(); }
  std::unique_ptr<pd::THttpClient> Real = pd::MakeCurlHttpClient();
};

// One run of the game's sender to its end.
pd::TSendReport SendOnce(std::unique_ptr<pd::THttpClient> http, const std::string& base,
                         std::shared_ptr<pd::TScoreOutbox> outbox, const std::string& freshId) {
  pd::TScoreSender sender(std::move(http), {base, 'Q'}, std::move(outbox), freshId);
  for (;;) {
    if (auto report = sender.TakeResult()) return *report;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The unsent scores as the game keeps them (the file, written whole at every change) against
// the real pdscores: a score that finds the service down is kept; the next start sends it and
// it is stored once; a score whose answer was lost after the service stored it is sent again
// and still stored once.
TEST(GameClient, UnsentScoresReachTheRealServiceOnceEach) {
  const fs::path dir = fs::temp_directory_path() / ("pd_unsent_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string file = (dir / "unsent-scores").string();
  const auto open = [&file] {
    std::vector<pd::TUnsentScore> scores;
    EXPECT_TRUE(pd::ParseUnsentScores(ReadFile(file), scores));
    return std::make_shared<pd::TScoreOutbox>(
        scores, [&file](std::string_view bytes, std::string& error) { return pd::ReplaceFileContents(file, bytes, error); },
        nullptr);
  };
  std::string error;
  ASSERT_TRUE(pd::ReplaceFileContents(file, pd::FormatUnsentScores({}), error)) << error;
  const pd::TUnsentScore first{pd::NewSubmissionId(), std::time(nullptr), {"Down", "RU", 321, 0}};
  const pd::TUnsentScore second{pd::NewSubmissionId(), std::time(nullptr), {"Lost", "RU", 654, 0}};
  {
    // Nothing listens on a port just let go of.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof(a);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), n), 0);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(s);
    auto outbox = open();
    outbox->Add(first, first.QueuedAt);
    const pd::TSendReport down =
        SendOnce(pd::MakeCurlHttpClient(), "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)), outbox, first.Id);
    EXPECT_EQ(down.Fresh, pd::TSubmitResult::NoConnection);
  }
  EXPECT_EQ(open()->Scores().size(), 1u) << "kept in the file";

  TRealService service;
  ASSERT_TRUE(service.Start(dir));
  const std::string base = "http://127.0.0.1:" + std::to_string(service.Port);
  const auto rows = [&base] {
    std::string json, error;
    EXPECT_TRUE(pd::MakeCurlHttpClient()->Get(base + "/api/scores?type=0", json, error)) << error;
    std::vector<std::string> names;
    for (size_t at = json.find("\"name\":\""); at != std::string::npos; at = json.find("\"name\":\"", at + 1))
      names.push_back(json.substr(at + 8, json.find('"', at + 8) - at - 8));
    return names;
  };
  // The next start: the file read again, and what waits in it sent.
  pd::TSendReport start = SendOnce(pd::MakeCurlHttpClient(), base, open(), "");
  EXPECT_EQ(start.EarlierSent, 1);
  EXPECT_FALSE(start.Fresh);
  EXPECT_TRUE(open()->Empty());
  EXPECT_EQ(rows(), (std::vector<std::string>{"Down"}));

  // The answer lost: the service stored the score, the game keeps it.
  auto outbox = open();
  outbox->Add(second, second.QueuedAt);
  EXPECT_EQ(SendOnce(std::make_unique<TLosingReplies>(), base, outbox, second.Id).Fresh,
            pd::TSubmitResult::NoConnection);
  EXPECT_EQ(open()->Scores().size(), 1u);
  EXPECT_EQ(rows(), (std::vector<std::string>{"Lost", "Down"}));
  // Sent again with a fresh nonce, it is known by its id: settled, and not stored twice.
  start = SendOnce(pd::MakeCurlHttpClient(), base, open(), "");
  EXPECT_EQ(start.EarlierSent, 1);
  EXPECT_TRUE(open()->Empty());
  EXPECT_EQ(rows(), (std::vector<std::string>{"Lost", "Down"}));
  EXPECT_EQ(service.Stop(), 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pd::scores::test
