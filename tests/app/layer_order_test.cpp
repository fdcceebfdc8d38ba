/*
 * Checks the draw calls recorded by the fixture's canvas, in order and position, for each screen:
 * menus, help pages, story lines, the pause text, the level caption's fade and the end-game
 * picture. It also checks that a missing picture ends the game through the fatal-error path.
 * FrameNames clears the recorded calls and runs exactly one frame, so the names it returns belong
 * to that frame alone. Find then looks up the first call of that frame with a given name.
 */
#include "app/form_fixture.h"
#include "platform/game_error.h"

namespace pd::test {
namespace {

class LayerOrderTest : public FormTest {
 protected:
  std::vector<std::string> FrameNames() {
    Canvas().Calls.clear();
    Tick();
    return Canvas().Names();
  }
  // Find throws instead of returning a null reference, so a picture that was never drawn fails the
  // test with its name.
  const TDrawCall& Find(const std::string& name) {
    for (const auto& c : Canvas().Calls)
      if (c.Name == name) return c;
    throw std::runtime_error("not drawn: " + name);
  }
};

using Names = std::vector<std::string>;

TEST_F(LayerOrderTest, MenuStatesDrawBackgroundThenForeground) {
  // Every menu state draws the same two layers: the background with no effect, then "back" blended
  // over it.
  for (uint8_t s : {MainMenu, Options, HighScores, ChooseDifficulty, SoundOptions, FirstPlayerName}) {
    Game.ScreenState = s;
    EXPECT_EQ(FrameNames(), (Names{"bg", "back"})) << int(s);
    EXPECT_EQ(Find("bg").Fx, fxNone);
    EXPECT_EQ(Find("back").Fx, fxBlend);
  }
}

TEST_F(LayerOrderTest, HelpDrawsItsPageAfterTheMenu) {
  Form->EnterState(Help);
  for (int page = 0; page < 5; ++page) {
    Form->HelpPage = page;
    // The menu, then the help screen's own controls, then the page over them.
    const Names names = FrameNames();
    ASSERT_GT(names.size(), 3u);
    EXPECT_EQ(Names(names.begin(), names.begin() + 2), (Names{"bg", "back"}));
    // Pages 0 to 3 end on helpscreen1 to helpscreen4, so page 1 ends on helpscreen2, which is
    // drawn at 411,270; page 4 ends on no help picture.
    if (page < 4) EXPECT_EQ(names.back(), "helpscreen" + std::to_string(page + 1));
    else EXPECT_EQ(names.back().rfind("helpscreen", 0), std::string::npos);
  }
  Form->HelpPage = 1;
  FrameNames();
  EXPECT_EQ(Find("helpscreen2").X, 411);
  EXPECT_EQ(Find("helpscreen2").Y, 270);
}

TEST_F(LayerOrderTest, StoryPagesCentreThreeLinesOnY470) {
  Form->EnterState(Story);
  Game.StoryPage = 1;
  Names names = FrameNames();
  // Four is the preh1 picture plus the page's three text lines.
  ASSERT_EQ(names.size(), 4u + 2u);  // and the captions of the story's two buttons
  EXPECT_EQ(names[0], "preh1");
  EXPECT_EQ(Find("preh1").X, 100);  // (800 - 600) / 2
  EXPECT_EQ(Find("preh1").Y, 10);
  const std::string line = L1251("открытого космоса. Он нес на себе ужасный вирус,");
  int i = 0;
  for (const auto& c : Canvas().Calls) {
    if (c.Kind != TDrawCall::dcText) continue;
    if (i == 3) break;  // the GUI's captions come after the page's lines
    EXPECT_EQ(c.Name, "font_buttons");
    // The three lines sit 20 apart around 470: for i = 0, 1, 2 this gives Y = 440, 460, 480.
    EXPECT_FLOAT_EQ(c.Y, 470 - 20 * (1.5f - float(i))) << i;
    // The X check assumes 10 units per byte of text: a 40-byte line starts at 400 - 200 = 200.
    EXPECT_FLOAT_EQ(c.X, 400 - float(c.Text.size()) * 10 * 0.5f) << i;
    EXPECT_EQ(c.Colors, TColor4::Solid(0xFFFFFFFFu));
    if (i == 1) {
      EXPECT_EQ(c.Text, line);
    }
    ++i;
  }
  EXPECT_EQ(i, 3);
}

TEST_F(LayerOrderTest, PauseTextDrawnOverTheLevel) {
  Game.ScreenState = Paused;
  Names names = FrameNames();
  ASSERT_EQ(names.size(), 1u);
  const TDrawCall& text = Canvas().Calls[0];
  EXPECT_EQ(text.Text, L1251("Пауза"));
  EXPECT_EQ(text.Name, "menufont");
  EXPECT_FLOAT_EQ(text.X, 400 - 25);
  EXPECT_FLOAT_EQ(text.Y, 280);
  EXPECT_EQ(text.Colors, TColor4::Solid(0xFF00FFFFu));
}

TEST_F(LayerOrderTest, LevelCaptionFadesOverThreeSeconds) {
  Game.LevelNumber = 12;
  Form->EnterState(LevelCaption);
  Tick();  // the first frame: no time has passed
  Canvas().Calls.clear();
  // The fade starts at alpha 255 = 3 × 85 and loses 85 each second, reaching zero at three
  // seconds.
  Tick(100);
  ASSERT_EQ(Canvas().Calls.size(), 1u);
  const TDrawCall& caption = Canvas().Calls.back();
  EXPECT_EQ(caption.Text, L1251("Уровень 12"));
  EXPECT_FLOAT_EQ(caption.Y, 300);
  EXPECT_EQ(ColorA(caption.Colors.C[0]), 255);
  Tick(100);  // StateTime 0.1
  EXPECT_EQ(ColorA(Canvas().Calls.back().Colors.C[0]), 246);  // 2.9 * 85 = 246.5, ties to even
}

TEST_F(LayerOrderTest, EndGamePictureFramesTheSprites) {
  Game.ScreenState = YourScore;
  Form->EndGameShown = true;
  EXPECT_EQ(FrameNames(), (Names{"endgame_bg", "endgame"}));
  Form->EndGameShown = false;
  EXPECT_EQ(FrameNames(), Names{});
}

TEST_F(LayerOrderTest, MissingPictureEndsThroughTheFatalErrorPath) {
  // With the pictures cleared, the menu's first picture lookup fails during the frame.
  Form->Images.Clear();
  Game.ScreenState = MainMenu;
  Tick();
  EXPECT_EQ(Game.ScreenState, ExitPromotion);
  EXPECT_EQ(Form->ShareScreen->Countdown, 0);
  ASSERT_EQ(Host.Messages.size(), 1u);
  EXPECT_EQ(Host.Messages[0].substr(0, 23), "I'm sorry: Fatal Error|");
  EXPECT_TRUE(Host.Closed) << "the close after a fatal error is the orderly one: FormClose runs";
  EXPECT_TRUE(Host.IsTerminated);
  EXPECT_EQ(Form->ExitCode, 1);
  bool canClose = false;
  // Once the game has been terminated, FormCloseQuery lets the window close.
  Form->FormCloseQuery(canClose);
  EXPECT_TRUE(canClose);
}

}  // namespace
}  // namespace pd::test
