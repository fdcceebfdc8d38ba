#include <cstdlib>
#include <optional>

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
  Game.Online = {"http://scores.test", 'Q'};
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
            (std::vector<std::string>{"type=1|name=Farmer|Yasha|score=3210|key=Q|p=abc123|add=RU|z="}));
}

TEST_F(OnlineFormTest, TheOnlineTableOpensForTheTabShown) {
  Game.Online.BaseAddress = "https://scores.example.org/pd";
  Game.HighScoreTab = 2;
  Form->HighScoreView(nullptr);
  EXPECT_EQ(Host.Opener.Targets(),
            (std::vector<std::string>{"https://scores.example.org/pd/cgi/version.pl?prg=PlotDefender&show&type=2"}));
}

// Without a score service neither button reaches for the network or the browser: each says
// that no service is configured.
TEST_F(OnlineFormTest, WithoutAServiceTheButtonsSaySo) {
  Game.Online = {};
  Form->EnterState(MainMenu);
  Form->SubmitOnlineScore("a", "", 1, 0);
  EXPECT_FALSE(Form->OnlineScoreSending());
  Form->HighScoreView(nullptr);
  Tick();
  EXPECT_TRUE(Host.Web.Urls().empty());
  EXPECT_TRUE(Host.Opener.Targets().empty());
  ASSERT_EQ(Host.Messages.size(), 2u);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(Host.MessageText(i), L1251("Сервер рекордов не настроен")) << i;
}

// An environment variable set for one test and put back after it.
class TScopedEnv {
 public:
  TScopedEnv(const char* name, const char* value) : Name(name) {
    if (const char* old = std::getenv(name)) Old = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~TScopedEnv() {
    if (Old) ::setenv(Name, Old->c_str(), 1);
    else ::unsetenv(Name);
  }

 private:
  const char* Name;
  std::optional<std::string> Old;
};

// The environment first, then the player's score-service.conf, then the built-in address
// (none in this build); a damaged file is passed over.
TEST_F(OnlineFormTest, TheServiceComesFromTheEnvironmentOrThePlayersFile) {
  TTempDir home;
  TScopedEnv data("XDG_DATA_HOME", home.Path.c_str());
  const std::filesystem::path file = std::filesystem::path(home.Path) / "plotdefender" / "score-service.conf";
  const auto write = [&file](const std::string& text) { std::ofstream(file, std::ios::binary) << text; };
  std::filesystem::create_directories(file.parent_path());
  const struct {
    const char* Env;
    const char* File;  // nullptr: no file
    const char* Address;
    char Key;
  } table[] = {
      {nullptr, nullptr, "", 'Q'},
      {"http://127.0.0.1:5555", nullptr, "http://127.0.0.1:5555", 'Q'},
      {nullptr, "address = https://scores.example.org\nkey = W\n", "https://scores.example.org", 'W'},
      {"https://env.example.org/pd/", "address = https://scores.example.org\n", "https://env.example.org/pd", 'Q'},
      {nullptr, "address = https://scores.example.org\nkey = WW\n", "", 'Q'},  // damaged: ignored
      {nullptr, "address = http://scores.example.org\n", "", 'Q'},              // plain http elsewhere
      {"http://scores.example.org", "allow-plain-http = yes\n", "http://scores.example.org", 'Q'},
  };
  for (const auto& c : table) {
    std::filesystem::remove(file);
    if (c.File) write(c.File);
    TScopedEnv env("PLOTDEFENDER_SCORE_SERVICE", c.Env);
    TScopedEnv key("PLOTDEFENDER_SCORE_KEY", nullptr);
    Game.Online = {"unchanged", '?'};
    Form->LoadOnlineSettings();
    EXPECT_EQ(Game.Online.BaseAddress, c.Address) << (c.Env ? c.Env : "") << " " << (c.File ? c.File : "");
    EXPECT_EQ(Game.Online.KeyChar, c.Key) << (c.File ? c.File : "");
  }
  // A file far too long is not read at all.
  write("# " + std::string(100000, 'x') + "\naddress = https://scores.example.org\n");
  TScopedEnv env("PLOTDEFENDER_SCORE_SERVICE", nullptr);
  Form->LoadOnlineSettings();
  EXPECT_EQ(Game.Online.BaseAddress, "");
}

}  // namespace
}  // namespace pd::test
