// The game's own client (libcurl, the payload it builds, its encoder) against the real
// service: what the game sends is what the service stores.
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
  EXPECT_EQ(hard[0].Name, "Яша/Фермер");
  EXPECT_EQ(hard[0].Country, "Россия");
  EXPECT_EQ(hard[0].Score, 12345);
  ASSERT_EQ(s.Store->Top(0, 10).size(), 1u);
  // A key the service does not know is refused, and the game says it could not send.
  EXPECT_EQ(pd::SubmitScore(*http, {base, 'Z'}, {"Eve", "", 1, 1}), pd::TSubmitResult::NoConnection);
  EXPECT_TRUE(s.Store->Top(1, 10).empty());
}

}  // namespace
}  // namespace pd::scores::test
