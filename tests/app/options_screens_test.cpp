// The options screens on the shipped screen file: volumes, display toggles and key bindings.
#include "app/form_fixture.h"
#include "gui/gui_button.h"
#include "gui/gui_inputs.h"
#include "gui/gui_panels.h"
#include "platform/key_codes.h"

namespace pd::test {
namespace {

class OptionsScreensTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Form->EnterState(Options);
  }
  // A key as the window reports it, then one frame.
  void Key(uint8_t key, int typed = -1) {
    Form->OnKeyDown(key, 0);
    if (typed >= 0) Form->OnKeyPress(char(typed));
    Form->OnKeyUp(key, 0);
    Tick();
  }
  TGuiEdit& Box(int i) { return *dynamic_cast<TGuiEdit*>(Form->GuiBase.FindControl("keybox" + std::to_string(i))); }
  bool Highlighted(const char* name) { return Form->GuiBase.FindControl(name)->MouseOver; }
};

TEST_F(OptionsScreensTest, ABoxTakesAKeyAndTheBindingHoldsAfterLeaving) {
  Click("b_options_controls");
  ASSERT_EQ(Game.ScreenState, ControlOptions);
  EXPECT_EQ(Box(1).Text, "Left");
  EXPECT_EQ(Box(4).Text, "Space");
  Click("keybox3");
  EXPECT_EQ(Box(3).Text, "");
  Key('A', 'a');
  EXPECT_EQ(Box(3).Text, "A");
  Key(vkEscape);
  EXPECT_EQ(Game.ScreenState, Options);
  EXPECT_EQ(Game.KeyCodes[2], 'A');
  EXPECT_FALSE(Form->FreeLetterKeys.test('A'));
  EXPECT_TRUE(Form->FreeSpecialKeys.test(vkUp));
  // "default" frees "A" again, and Up can then not be taken by another box.
  Click("b_options_controls");
  Click("b_controls_default");
  EXPECT_EQ(Box(3).Text, "Up");
  EXPECT_TRUE(Form->FreeLetterKeys.test('A'));
  Click("keybox1");
  Key(vkUp);
  EXPECT_TRUE(Box(1).WaitingForKey());
  Key(vkEscape);  // left while waiting: the old key stays
  EXPECT_EQ(Game.KeyCodes[0], vkLeft);
  EXPECT_EQ(Box(1).Text, "Left");
  EXPECT_FALSE(Form->FreeSpecialKeys.test(vkLeft));
  EXPECT_EQ((std::vector<int>(Game.KeyCodes.begin(), Game.KeyCodes.begin() + 4)),
            (std::vector<int>{vkLeft, vkRight, vkUp, vkSpace}));
}

TEST_F(OptionsScreensTest, KeysABoxTakesDoNotAlsoWorkTheMenu) {
  Click("b_options_controls");
  Click("keybox1");
  Key(vkDown);  // captured: no button is picked by it
  EXPECT_EQ(Box(1).Text, "Down");
  EXPECT_FALSE(Highlighted("b_controls_default") || Highlighted("b_controls_back"));
  Click("keybox2");
  Key(vkReturn, 13);  // not a key an action can take: ignored, and the menu waits too
  EXPECT_TRUE(Box(2).WaitingForKey());
  EXPECT_EQ(Game.ScreenState, ControlOptions);
  Key(vkSpace);
  Key(vkSpace, ' ');
  EXPECT_EQ(Game.ScreenState, ControlOptions);
  Key('B');
  EXPECT_EQ(Box(2).Text, "B");
  Key(vkDown);  // the boxes are done: the arrows work the menu again
  EXPECT_TRUE(Highlighted("b_controls_default") || Highlighted("b_controls_back"));
}

TEST_F(OptionsScreensTest, VolumeGaugesAndButtonsFollowTheVolumes) {
  Game.MusicVolume = 250;
  Game.EffectsVolume = 0;
  Click("b_options_sound");
  auto theta = [&](const char* name) { return dynamic_cast<TGuiGauge*>(Form->GuiBase.FindControl(name))->Theta; };
  EXPECT_EQ(theta("bar_music"), 250);
  EXPECT_EQ(theta("bar_fx"), 0);
  EXPECT_FALSE(Form->GuiBase.FindControl("b_sound_musicmax")->Enabled());
  EXPECT_FALSE(Form->GuiBase.FindControl("b_sound_fxmin")->Enabled());
  Click("b_sound_musicmin");
  Click("b_sound_fxmax");
  EXPECT_EQ(Game.MusicVolume, 225);
  EXPECT_EQ(theta("bar_music"), 225);
  EXPECT_EQ(theta("bar_fx"), 25);
  EXPECT_TRUE(Form->GuiBase.FindControl("b_sound_musicmax")->Enabled());
}

TEST_F(OptionsScreensTest, DisplayTogglesShowTheirOptions) {
  Game.Antialias = true;
  Click("b_options_graphics");
  auto glyph = [&](const char* name) { return dynamic_cast<TGuiButton*>(Form->GuiBase.FindControl(name))->NormalGlyph; };
  EXPECT_EQ(glyph("b_antialias"), 0);
  EXPECT_EQ(glyph("b_fullscreen"), Game.FullScreen ? 0 : 1);
  Click("b_antialias");
  EXPECT_FALSE(Game.Antialias);
  EXPECT_EQ(glyph("b_antialias"), 1);
  Click("b_fullscreen");
  EXPECT_EQ(glyph("b_fullscreen"), Game.FullScreen ? 0 : 1);
}

}  // namespace
}  // namespace pd::test

namespace pd::test {
namespace {

// The name screen's box pastes what the window's clipboard holds.
TEST_F(FormTest, TheNameBoxPastesFromTheClipboardAndTypesSpaces) {
  Form->EnterState(FirstPlayerName);
  Host.Clipboard = L1251("  Новая\tЗеландия ");
  Form->OnKeyDown(vkControl, ssCtrl);
  Form->OnKeyDown('V', ssCtrl);
  Form->OnKeyUp('V', ssCtrl);
  Form->OnKeyUp(vkControl, 0);
  Form->OnKeyPress(' ');
  Form->OnKeyPress('!');
  auto* box = dynamic_cast<TGuiEdit*>(Form->GuiBase.FindControl("edit_name1"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Text, L1251("НоваяЗеландия !"));
}

}  // namespace
}  // namespace pd::test
