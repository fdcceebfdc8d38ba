// The menus on the shipped screen file: clicks and keys run the same handlers.
#include "app/form_fixture.h"
#include "gui/screen_file.h"
#include "platform/key_codes.h"

namespace pd::test {
namespace {

// Key sends a down and then an up, so each call is one complete press; EffectsPlayed counts the
// recorder calls whose text begins with "PlayEffect".
class MenuTest : public FormTest {
 protected:
  void Key(uint8_t key) {
    Form->OnKeyDown(key, 0);
    Form->OnKeyUp(key, 0);
  }
  int EffectsPlayed() const {
    int n = 0;
    for (const auto& call : Host.Recorder.Calls) n += call.rfind("PlayEffect", 0) == 0;
    return n;
  }
};

TEST_F(MenuTest, HelpPagesTurnByClicksWithoutWrappingAndEscapeGoesBack) {
  Form->EnterState(MainMenu);
  Click("b_mainmenu_help");
  EXPECT_EQ(Game.ScreenState, Help);
  EXPECT_FALSE(Form->ControlVisible("scr_mainmenu"));
  // Five clicks on Next leave the page at 3: paging stops at the last page instead of wrapping to
  // the first.
  for (int i = 0; i < 5; ++i) Click("b_help_next");
  EXPECT_EQ(Form->HelpPage, 3);
  Click("b_help_previous");
  EXPECT_EQ(Form->HelpPage, 2);
  Key(vkEscape);
  // Keys act on the next frame, so the state is checked only after Tick.
  Tick();
  EXPECT_EQ(Game.ScreenState, MainMenu);
  EXPECT_TRUE(Form->ControlVisible("scr_mainmenu"));
  EXPECT_FALSE(Form->ControlVisible("scr_help"));
}

TEST_F(MenuTest, ExitQuestionEscapeWinsOverEnterAndEnterLeadsToThePromotion) {
  Form->EnterState(MainMenu);
  Key(vkEscape);
  Tick();
  ASSERT_EQ(Game.ScreenState, ExitGameQuestion);
  // Return and Escape arrive in the same frame; the question closes back to the main menu, so
  // Escape is the one that counts.
  Key(vkReturn);
  Key(vkEscape);
  Tick();
  EXPECT_EQ(Game.ScreenState, MainMenu);
  Click("b_mainmenu_exit");
  ASSERT_EQ(Game.ScreenState, ExitGameQuestion);
  Key(vkReturn);
  Tick();
  EXPECT_EQ(Game.ScreenState, ExitPromotion);
}

TEST_F(MenuTest, OptionsDifficultyAndStoryFollowTheirButtons) {
  Form->EnterState(MainMenu);
  Click("b_mainmenu_options");
  EXPECT_EQ(Game.ScreenState, Options);
  Click("b_options_sound");
  EXPECT_EQ(Game.ScreenState, SoundOptions);
  Click("b_sound_back");
  Click("b_options_back");
  EXPECT_EQ(Game.ScreenState, MainMenu);
  Click("b_mainmenu_startgame");
  EXPECT_EQ(Game.ScreenState, ChooseDifficulty);
  Click("b_choosedif_hard");
  EXPECT_EQ(Game.Difficulty, 2);
  EXPECT_EQ(Game.ScreenState, Story);
  Key(vkReturn);  // the first page leads to the second, not into play
  Tick();
  EXPECT_EQ(Game.StoryPage, 1);
  EXPECT_EQ(Game.ScreenState, Story);
  Click("b_prehistory_next");
  Click("b_prehistory_next");
  EXPECT_FALSE(Form->ControlVisible("b_prehistory_start"));
  // The nine sounds are the eight clicks in this test plus the one Enter press.
  EXPECT_EQ(EffectsPlayed(), 9);  // every click and the Enter played the click sound
}

TEST_F(MenuTest, ArrowsPickAButtonAndEnterRunsItsClickRoutine) {
  Form->EnterState(MainMenu);
  Key(vkReturn);  // nothing picked yet: Enter does nothing here
  Tick();
  EXPECT_EQ(Game.ScreenState, MainMenu);
  // Four Downs from no picked button end on Help; one Up then moves to Options, which Enter opens.
  for (int i = 0; i < 4; ++i) {
    Key(vkDown);
    Tick();
  }
  EXPECT_TRUE(Form->GuiBase.FindControl("b_mainmenu_help")->MouseOver);
  Key(vkUp);
  Tick();
  Key(vkReturn);
  Tick();
  EXPECT_EQ(Game.ScreenState, Options);
  // Changing screens clears the highlight on the button that was used.
  EXPECT_FALSE(Form->GuiBase.FindControl("b_mainmenu_options")->MouseOver);
  Key(vkUp);  // from nothing, Up picks the last button
  Tick();
  EXPECT_TRUE(Form->GuiBase.FindControl("b_options_back")->MouseOver);
  // Space runs the picked button just as Enter does.
  Key(vkSpace);
  Tick();
  EXPECT_EQ(Game.ScreenState, MainMenu);
}

// The screen file written here holds only scr_mainmenu, so start-up stops at the first control it
// lacks, names it in the message, and never enables the timer.
TEST_F(MenuTest, StartUpStopsWithAClearMessageWhenTheScreenFileLacksAControl) {
  Form.reset();
  Host.Messages.clear();
  const auto bytes = WriteScreenFile({{"TGuiForm", {{"Name", pkText, std::string("scr_mainmenu")}}, {}}});
  // The file is replaced before the form is constructed, because the constructor is what reads it.
  WriteFile(GameDir.File("Data/gfx.vda"), bytes);
  Form = std::make_unique<TForm1>(Host);
  ASSERT_EQ(Host.Messages.size(), 1u);
  EXPECT_NE(Host.Messages[0].find("no control named \"scr_exittomm\""), std::string::npos) << Host.Messages[0];
  EXPECT_TRUE(Host.IsTerminated);
  EXPECT_FALSE(Form->Timer.Enabled);
}

}  // namespace
}  // namespace pd::test
