#include "app/form_fixture.h"
#include "screens/local_web.h"
#include "screens/online_score.h"

namespace pd::test {
namespace {

class OnlineFormTest : public FormTest {
 protected:
  bool SendingShown() {
    for (const TDrawCall& call : Canvas().Calls)
      if (call.Kind == TDrawCall::dcText && call.Text == L1251("Отправка результата…")) return true;
    return false;
  }
  // Frames until the sending is over (at most `limitMs` of the test clock in real waiting).
  int FramesUntilSent(int limitMs = 5000) {
    int frames = 0;
    for (int waited = 0; Form->OnlineScoreSending() && waited < limitMs; waited += 5) {
      Canvas().Calls.clear();
      Tick();
      ++frames;
      if (Form->OnlineScoreSending()) {
        EXPECT_TRUE(SendingShown());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Tick();  // the frame that takes the result
    return frames;
  }
};

TEST_F(OnlineFormTest, AScoreGoesWithoutAWord) {
  Game.Online = {"http://scores.test", 'Q'};
  Host.Web.Answer(true, "OK|1.0|PlotDefender|600|n0nce|");
  Host.Web.Answer(true, "OK");
  Form->EnterState(MainMenu);
  Form->SubmitOnlineScore(L1251("Яша"), "RU", 990, 2);
  FramesUntilSent();
  EXPECT_FALSE(Form->OnlineScoreSending());
  EXPECT_TRUE(Host.Messages.empty());
  const std::string payload = ScorePayload({L1251("Яша"), "RU", 990, 2}, 'Q', "n0nce");
  EXPECT_EQ(Host.Web.Urls(), (std::vector<std::string>{VersionQueryUrl("http://scores.test"),
                                                       ScoreSubmissionUrl("http://scores.test", EncodeText(payload))}));
}

TEST_F(OnlineFormTest, RefusalAndFailureBothTellThePlayer) {
  for (bool reachable : {true, false}) {
    Host.Messages.clear();
    if (reachable) Host.Web.Answer(true, "Closed for the winter");
    Form->SubmitOnlineScore("a", "", 1, 0);
    FramesUntilSent();
    ASSERT_EQ(Host.Messages.size(), 1u) << reachable;
    EXPECT_EQ(Host.MessageText(0), "Can't connect to server!");
  }
}

TEST_F(OnlineFormTest, ASilentServerNeverStopsTheFrames) {
  TSilentServer server;
  Game.Online.BaseAddress = server.Base();
  Host.HttpFactory = [] { return MakeCurlHttpClient({200, 400, 64 * 1024}); };
  Form->EnterState(MainMenu);
  Form->SubmitOnlineScore("a", "", 1, 0);
  EXPECT_GT(FramesUntilSent(), 20);  // the window kept drawing while the request waited
  ASSERT_EQ(Host.Messages.size(), 1u);
  EXPECT_EQ(Host.MessageText(0), "Can't connect to server!");
}

TEST_F(OnlineFormTest, TheAnswerYesSendsThePlayersScore) {
  TLocalScoreServer server;
  Game.Online.BaseAddress = server.Base();
  Host.HttpFactory = [] { return MakeCurlHttpClient(); };
  Game.PlayerName = "Farmer|Yasha";
  Game.PlayerCountry = "RU";
  Game.Difficulty = 1;
  Form->SetScore(3210);
  Form->EnterState(Playing);
  Form->EnterState(SendScoreQuestion);
  Form->SendScoreYes(nullptr);
  EXPECT_EQ(Game.ScreenState, HighScores);  // 3210 has a place in the local table, kept first
  FramesUntilSent();
  EXPECT_TRUE(Host.Messages.empty());
  EXPECT_EQ(server.DecodedPayloads(),
            (std::vector<std::string>{"type=1|name=Farmer/Yasha|score=3210|key=Q|p=abc123|add=RU|z="}));
}

TEST_F(OnlineFormTest, TheOnlineTableOpensForTheTabShown) {
  Game.HighScoreTab = 2;
  Form->HighScoreView(nullptr);
  EXPECT_EQ(Host.Opener.Targets(),
            (std::vector<std::string>{"http://127.0.0.1:8080/cgi/version.pl?prg=PlotDefender&show&type=2"}));
}

}  // namespace
}  // namespace pd::test
