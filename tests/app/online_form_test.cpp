#include <cstdlib>
#include <optional>

#include "app/form_fixture.h"
#include "screens/local_web.h"
#include "screens/online_score.h"
#include "screens/score_outbox.h"

namespace pd::test {
namespace {

class OnlineFormTest : public FormTest {
 protected:
  std::string UnsentScoresFile() { return GameDir.File("user-data/plotdefender/unsent-scores"); }
  // What the file of unsent scores holds; a file that does not read fails the test.
  std::vector<TUnsentScore> UnsentScores() {
    std::ifstream in(UnsentScoresFile(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<TUnsentScore> scores;
    EXPECT_TRUE(ParseUnsentScores(text, scores)) << text;
    return scores;
  }
  // The game started again in the same folders, as the player would start it.
  void Restart() {
    Form.reset();
    Form = std::make_unique<TForm1>(Host);
    Host.Events = Form.get();
    AddFramePictures();
    Form->EnterState(MainMenu);
    Form->FinishStartup();
  }
  bool Drawn(const std::string& textCp1251) {
    for (const TDrawCall& call : Canvas().Calls)
      if (call.Kind == TDrawCall::dcText && call.Text == textCp1251) return true;
    return false;
  }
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
  const std::vector<std::string> urls = Host.Web.Urls();
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0], VersionQueryUrl("http://scores.test"));
  // The score goes with the id it is kept under until the service has it.
  const std::string sent = ScoreSubmissionUrl("http://scores.test", EncodeText(payload)) + "&sid=";
  EXPECT_EQ(urls[1].substr(0, sent.size()), sent);
  EXPECT_EQ(urls[1].size(), sent.size() + 32);
  EXPECT_TRUE(UnsentScores().empty());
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

// A score that cannot go waits in the user's data folder, and goes at the next start with the
// id it was first sent with; the player then reads how many waiting scores went.
TEST_F(OnlineFormTest, AScoreThatCannotGoIsKeptAndGoesAtTheNextStart) {
  TScopedEnv service("PLOTDEFENDER_SCORE_SERVICE", "http://127.0.0.1:5555");
  Form->LoadOnlineSettings();
  Form->EnterState(MainMenu);
  Form->SubmitOnlineScore(L1251("Яша"), "RU", 990, 2);  // the service is down: no answer at all
  FramesUntilSent();
  ASSERT_EQ(Host.Messages.size(), 1u);
  EXPECT_EQ(Host.MessageText(0), "Can't connect to server!");
  const std::vector<TUnsentScore> kept = UnsentScores();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].Score.Name, L1251("Яша"));
  EXPECT_EQ(kept[0].Score.Score, 990);

  Host.Messages.clear();
  Host.Web.Answer(true, "OK|1.0|PlotDefender|600|again|");
  Host.Web.Answer(true, "OK");
  Restart();
  ASSERT_TRUE(Form->OnlineScoreSending()) << "the waiting score goes as the game starts";
  FramesUntilSent();
  EXPECT_TRUE(Host.Messages.empty());
  EXPECT_TRUE(UnsentScores().empty());
  ASSERT_EQ(Host.Web.Urls().size(), 3u);  // the version query that failed, then both requests
  EXPECT_EQ(Host.Web.Urls()[2],
            ScoreSubmissionUrl("http://127.0.0.1:5555", EncodeText(ScorePayload(kept[0].Score, 'Q', "again")), kept[0].Id));
  Canvas().Calls.clear();
  Tick();
  EXPECT_TRUE(Drawn(L1251("Отправлено ожидавших результатов: 1")));
  Tick(4000);
  Canvas().Calls.clear();
  Tick();
  EXPECT_FALSE(Drawn(L1251("Отправлено ожидавших результатов: 1"))) << "the note goes after a few seconds";
}

// A file of unsent scores that does not read is put aside whole, with one line on stderr, and
// the game goes on and keeps the next score in a fresh file.
TEST_F(OnlineFormTest, ADamagedFileOfUnsentScoresIsPutAside) {
  std::filesystem::create_directories(std::filesystem::path(UnsentScoresFile()).parent_path());
  const std::string damaged = "pd-unsent-scores\t1\nthis is no score\n";
  std::ofstream(UnsentScoresFile(), std::ios::binary) << damaged;
  testing::internal::CaptureStderr();
  Restart();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("unsent-scores is damaged"), std::string::npos) << said;
  std::ifstream aside(UnsentScoresFile() + ".bad", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), std::istreambuf_iterator<char>()), damaged);
  EXPECT_FALSE(std::filesystem::exists(UnsentScoresFile()));
  Game.Online = {"http://scores.test", 'Q'};
  Form->SubmitOnlineScore("a", "", 1, 0);
  FramesUntilSent();
  EXPECT_EQ(UnsentScores().size(), 1u);
}

// The window closing while a score is on its way cancels the request; the score stays kept.
TEST_F(OnlineFormTest, AScoreBeingSentWhenTheWindowClosesIsKept) {
  TSilentServer server;
  Game.Online.BaseAddress = server.Base();
  Host.HttpFactory = [] { return MakeCurlHttpClient(); };
  Form->EnterState(MainMenu);
  Form->SubmitOnlineScore("Closing", "", 77, 1);
  ASSERT_TRUE(Form->OnlineScoreSending());
  Form.reset();  // well before the client's own time-out
  const std::vector<TUnsentScore> kept = UnsentScores();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].Score.Name, "Closing");
}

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
