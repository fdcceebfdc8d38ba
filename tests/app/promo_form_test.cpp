#include <fstream>

#include "app/form_fixture.h"
#include "platform/png_io.h"
#include "promo/share_screen.h"

namespace pd::test {
namespace {

// The promotion page of a game folder written by the test: a link button at (100, 100) 200x50
// opening `action`, a second one overlapping it, and the exit button at (300, 500) 200x60.
class PromoTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    AddFont("sharetext");
    std::filesystem::create_directories(GameDir.File("wdata"));
    for (const char* name : {"bg", "a", "a_h", "b", "b_h", "x", "x_h", "x_w"})
      WritePng(GameDir.File(std::string("wdata/") + name + ".png"), 4, 4, std::vector<uint32_t>(16, 0xFF336699));
    Write("wdata/page.html", "<p>about</p>");
    Write("wdata/more.txt", "more");
    Write("run.sh", "#!/bin/sh\n");
  }

  void Write(const std::string& name, const std::string& text) { std::ofstream(GameDir.File(name)) << text; }

  bool LoadPage(int seconds, const std::string& action = "wdata\\page.html", const std::string& action2 = "wdata\\more.txt") {
    Write("wdata/config.ini", "3\nwdata\\bg.png\n"
                              "100 98 0 0\n100 100 200 50\nwdata\\a.png\nwdata\\a_h.png\n" + action + "\n"
                              "150 120 0 0\n150 120 200 50\nwdata\\b.png\nwdata\\b_h.png\n" + action2 + "\n"
                              "300 500 0 0\n300 500 200 60\n300 500 0 0\nwdata\\x.png\nwdata\\x_h.png\nwdata\\x_w.png\n"
                              "470 530\n" + std::to_string(seconds) + "\n26 42 58\nTRUE\n20\n");
    return Form->ShareScreen->Load(Form->Fonts);
  }

  void Click(int x, int y) {
    Form->OnMouseMove(0, x, y);
    Form->OnMouseDown(mbLeft, 0, x, y);
    Form->OnClick();
    Form->OnMouseUp(mbLeft, 0, x, y);
  }

  // The countdown number drawn in the last frame; empty when none was.
  std::string CountdownShown() {
    Canvas().Calls.clear();
    Tick();
    for (const TDrawCall& call : Canvas().Calls)
      if (call.Kind == TDrawCall::dcText && call.Name == "sharetext") return call.Text;
    return {};
  }
  bool Drew(const std::string& picture) {
    for (const TDrawCall& call : Canvas().Calls)
      if (call.Name == picture) return true;
    return false;
  }
  std::vector<std::string> Opened() { return Host.Opener.Targets(); }
};

TEST_F(PromoTest, CountdownShowsSecondsPlusOneThenTheExitWorks) {
  ASSERT_TRUE(LoadPage(5));
  Form->EnterState(ExitPromotion);
  EXPECT_EQ(CountdownShown(), "6");
  EXPECT_TRUE(Drew("wdata\\x_w.png"));
  std::vector<std::string> shown;
  for (int tenth = 0; tenth < 50; ++tenth) {
    Form->Timer1Timer();
    const std::string number = CountdownShown();
    if (shown.empty() || shown.back() != number) shown.push_back(number);
    if (tenth < 48) {
      Release(vkEscape);  // no way out while it counts (the release acts next frame)
      Host.Close();
      EXPECT_FALSE(Host.Closed) << tenth;
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", ""}));
  CountdownShown();  // the frame after the one that reached 0
  EXPECT_TRUE(Drew("wdata\\x.png"));
  EXPECT_FALSE(Drew("wdata\\x_w.png"));
  Click(400, 530);
  EXPECT_TRUE(Host.Closed);
}

TEST_F(PromoTest, ExitClickDuringTheCountdownDoesNothing) {
  ASSERT_TRUE(LoadPage(2));
  Form->EnterState(ExitPromotion);
  Tick();
  Click(300, 500);  // the corner: edges belong to the button
  EXPECT_FALSE(Host.Closed);
  EXPECT_GE(Host.CloseRequests, 1);
  EXPECT_EQ(Game.ScreenState, ExitPromotion);
}

TEST_F(PromoTest, LinkButtonsOpenTheirFileAndThePageStays) {
  ASSERT_TRUE(LoadPage(3));
  Form->EnterState(ExitPromotion);
  Tick();
  Click(110, 110);
  Click(160, 125);  // both buttons: the earlier one takes it
  Click(340, 165);  // the second alone
  EXPECT_EQ(Opened(), (std::vector<std::string>{"wdata/page.html", "wdata/page.html", "wdata/more.txt"}));
  EXPECT_EQ(Game.ScreenState, ExitPromotion);
  EXPECT_EQ(Form->ShareScreen->Countdown, 30);
  Click(10, 10);  // the background
  EXPECT_EQ(Opened().size(), 3u);
}

TEST_F(PromoTest, HoverShowsTheHoverPicture) {
  ASSERT_TRUE(LoadPage(0));
  Form->EnterState(ExitPromotion);
  Form->OnMouseMove(0, 400, 560);
  Tick();  // the exit button turns usable after the first frame at 0
  Canvas().Calls.clear();
  Tick();
  EXPECT_TRUE(Drew("wdata\\x_h.png"));
  EXPECT_TRUE(Drew("wdata\\a.png"));
  EXPECT_FALSE(Drew("wdata\\a_h.png"));
}

TEST_F(PromoTest, ScriptFilesMustBeHarmlessFilesOfTheGameFolder) {
  EXPECT_FALSE(LoadPage(1, "..\\page.html"));       // outside the folder: no page at all
  EXPECT_TRUE(Form->ShareScreen->Buttons.empty());
  ASSERT_TRUE(LoadPage(1, "run.sh"));               // a program: the page shows, the button opens nothing
  Form->EnterState(ExitPromotion);
  Tick();
  Click(110, 110);
  EXPECT_TRUE(Opened().empty());
  std::filesystem::remove(GameDir.File("wdata/more.txt"));  // deleted after start-up
  Click(340, 165);
  EXPECT_TRUE(Opened().empty());
}

TEST_F(PromoTest, LinkFileButtonsOpenTheAddressInside) {
  Write("wdata/news.url", "[InternetShortcut]\r\nURL=https://news.example.org/t\r\n");
  Write("wdata/bad.url", "[InternetShortcut]\r\nURL=file:///usr/bin/xterm\r\n");
  ASSERT_TRUE(LoadPage(1, "wdata\\news.url", "wdata\\bad.url"));
  Form->EnterState(ExitPromotion);
  Tick();
  Click(110, 110);
  Click(340, 165);
  EXPECT_EQ(Opened(), (std::vector<std::string>{"https://news.example.org/t"}));
}

// The online table's button (wdata/scores.url) opens the table of the service the game is
// pointed at, whatever the file names; with no service the button is not there at all.
TEST_F(PromoTest, TheOnlineTableButtonFollowsTheScoreService) {
  Write("wdata/scores.url", "[InternetShortcut]\r\nURL=http://127.0.0.1:8080/cgi/version.pl\r\n");
  ASSERT_TRUE(LoadPage(1, "wdata\\SCORES.url", "wdata\\more.txt"));
  Form->EnterState(ExitPromotion);
  Game.Online.BaseAddress = "https://scores.example.org/pd";
  Game.HighScoreTab = 1;
  Tick();
  Click(110, 110);
  EXPECT_EQ(Opened(), (std::vector<std::string>{"https://scores.example.org/pd/cgi/version.pl?prg=PlotDefender&show&type=1"}));
  Game.Online.BaseAddress.clear();
  Canvas().Calls.clear();
  Tick();
  EXPECT_FALSE(Drew("wdata\\a.png"));
  EXPECT_TRUE(Drew("wdata\\b.png"));
  Click(110, 110);  // under it: nothing (the other button starts at 150)
  EXPECT_EQ(Opened().size(), 1u);
  EXPECT_TRUE(Host.Messages.empty());
}

TEST_F(PromoTest, MissingPictureOrBrokenScriptMeansNoPage) {
  std::filesystem::remove(GameDir.File("wdata/x_w.png"));
  EXPECT_FALSE(LoadPage(1));
  EXPECT_TRUE(Form->ShareScreen->Buttons.empty());
  Form->EnterState(ExitPromotion);
  EXPECT_TRUE(Host.Closed);  // leaving the game closes at once
}

TEST_F(PromoTest, ANegativeCountdownNeverTrapsThePlayer) {
  ASSERT_TRUE(LoadPage(-7));
  EXPECT_EQ(Form->ShareScreen->Countdown, 0);
  Form->ShareScreen->Countdown = -3;  // however it got there
  Form->EnterState(ExitPromotion);
  bool canClose = false;
  Form->FormCloseQuery(canClose);
  EXPECT_TRUE(canClose);
}

// ---- The link file next to the game ----

TEST_F(PromoTest, WithoutALinkFileNothingOpens) {
  Form->MainMenuLogo(nullptr);
  Form->EnterState(ExitPromotion);  // no page: closes at once
  EXPECT_TRUE(Host.Closed);
  EXPECT_TRUE(Opened().empty());
}

TEST_F(PromoTest, ClosingOpensTheLinkFileOnceAfterTheSettings) {
  Write("play.url", "[InternetShortcut]\nURL=https://plotdefender.example.org/\n");
  bool settingsWritten = false;
  Host.Opener.OnOpen = [&](const std::string&) { settingsWritten = std::filesystem::exists(WritablePath("Config.cfg")); };
  Form->EnterState(ExitPromotion);
  Host.Close();
  EXPECT_TRUE(Host.Closed);
  EXPECT_EQ(Opened(), (std::vector<std::string>{"https://plotdefender.example.org/"}));
  // The settings file is on disk before the browser is asked (where the game writes one).
  if (std::filesystem::exists(WritablePath("Config.cfg"))) {
    EXPECT_TRUE(settingsWritten);
  }
  Form.reset();  // the destruction starts nothing more
  EXPECT_EQ(Opened().size(), 1u);
}

TEST_F(PromoTest, TheLogoButtonOpensTheLinkFile) {
  Write("play.url", "[InternetShortcut]\nURL=http://plotdefender.example.org/\n");
  Form->MainMenuLogo(nullptr);
  EXPECT_EQ(Opened(), (std::vector<std::string>{"http://plotdefender.example.org/"}));
}

}  // namespace
}  // namespace pd::test
