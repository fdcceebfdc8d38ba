// The gamepad on the main window: in play it drives the farmer's actions through whatever keys
// are bound to them; on the menus and questions it is the arrows, Enter and Escape.
#include "app/form_fixture.h"
#include "objects/actor.h"
#include "platform/key_codes.h"

namespace pd::test {
namespace {

class GamepadFormTest : public FormTest {
 protected:
  void Down(TPadButton b) { Form->OnPadButton(b, true); }
  void Up(TPadButton b) { Form->OnPadButton(b, false); }
  void Press(TPadButton b) {
    Down(b);
    Up(b);
    Tick();
  }
  int KeysHeld() const {
    int n = 0;
    for (uint8_t k : Form->KeyDown) n += k != 0;
    return n;
  }
};

TEST_F(GamepadFormTest, InPlayEachButtonHoldsTheKeyBoundToItsAction) {
  Game.KeyCodes[0] = 'A', Game.KeyCodes[1] = 'D', Game.KeyCodes[2] = 'W', Game.KeyCodes[3] = 'K';
  StartPlaying();
  struct Case {
    TPadButton Button;
    int Key;  // 0: none
  };
  const Case table[] = {
      {TPadButton::Left, 'A'}, {TPadButton::Right, 'D'}, {TPadButton::A, 'W'}, {TPadButton::X, 'K'},
      {TPadButton::Up, 0},     {TPadButton::Down, 0},    {TPadButton::B, 0},   {TPadButton::Y, 0},
  };
  for (const Case& c : table) {
    Down(c.Button);
    if (c.Key) {
      EXPECT_EQ(Form->KeyDown[size_t(c.Key)], 1) << int(c.Button);
    }
    EXPECT_EQ(KeysHeld(), c.Key ? 1 : 0) << int(c.Button);
    Up(c.Button);
    EXPECT_EQ(KeysHeld(), 0) << int(c.Button);
  }
  // He walks while the pad holds right, and stands when it lets go.
  const float x0 = Form->Level->Actor->X;
  Down(TPadButton::Right);
  Tick(10);
  Tick(10);
  EXPECT_GT(Form->Level->Actor->X, x0);
  Up(TPadButton::Right);
  Tick(10);
  const float x1 = Form->Level->Actor->X;
  Tick(10);
  EXPECT_FLOAT_EQ(Form->Level->Actor->X, x1);
}

TEST_F(GamepadFormTest, StartPausesAndGoesOnBackAsksToLeaveAndTheQuestionTakesAAndB) {
  StartPlaying();
  Press(TPadButton::Start);
  EXPECT_EQ(Game.ScreenState, Paused);
  Press(TPadButton::Start);
  EXPECT_EQ(Game.ScreenState, Playing);
  Press(TPadButton::Back);
  ASSERT_EQ(Game.ScreenState, ExitToMenuQuestion);
  Press(TPadButton::B);  // no
  EXPECT_EQ(Game.ScreenState, Playing);
  Press(TPadButton::Back);
  ASSERT_EQ(Game.ScreenState, ExitToMenuQuestion);
  Press(TPadButton::A);  // yes
  EXPECT_EQ(Game.ScreenState, YourScore);
}

TEST_F(GamepadFormTest, TheMainMenuWorksWithThePadAlone) {
  Form->EnterState(MainMenu);
  for (int i = 0; i < 3; ++i) Press(TPadButton::Down);  // start, high scores, options
  EXPECT_TRUE(Form->GuiBase.FindControl("b_mainmenu_options")->MouseOver);
  Press(TPadButton::A);
  EXPECT_EQ(Game.ScreenState, Options);
  Press(TPadButton::Up);  // from nothing, the last button: back
  Press(TPadButton::Left);
  EXPECT_FALSE(Form->GuiBase.FindControl("b_options_back")->MouseOver);
  Press(TPadButton::B);
  EXPECT_EQ(Game.ScreenState, MainMenu);
  Press(TPadButton::Back);  // the main menu's Escape: the exit question
  ASSERT_EQ(Game.ScreenState, ExitGameQuestion);
  Press(TPadButton::B);
  EXPECT_EQ(Game.ScreenState, MainMenu);
}

TEST_F(GamepadFormTest, AButtonLetsGoOfTheKeyItPressedAndSharedKeysOfTheLastButton) {
  Form->EnterState(MainMenu);
  Down(TPadButton::A);  // Enter on the menu...
  Game.ScreenState = Playing;
  Up(TPadButton::A);  // ...is let go in play as Enter, not as the jump key
  EXPECT_EQ(Form->KeyReleased[vkReturn], 1);
  EXPECT_EQ(KeysHeld(), 0);
  Form->ClearReleasedKeys();
  Form->EnterState(MainMenu);
  Down(TPadButton::B);  // B and Back are both Escape here
  Down(TPadButton::Back);
  Up(TPadButton::B);
  EXPECT_EQ(Form->KeyDown[vkEscape], 1);
  EXPECT_EQ(Form->KeyReleased[vkEscape], 0);
  Up(TPadButton::Back);
  EXPECT_EQ(Form->KeyDown[vkEscape], 0);
  EXPECT_EQ(Form->KeyReleased[vkEscape], 1);
}

}  // namespace
}  // namespace pd::test
