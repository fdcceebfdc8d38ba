// The game's own client (libcurl, the payload it builds, its encoder) against the real
// service: what the game sends is what the service stores.
#include "child_process.h"
#include "service_fixture.h"

#include "platform/text_util.h"
#include "screens/online_score.h"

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

}  // namespace
}  // namespace pd::scores::test
