// Mouse routing through the root: capture, hover, clicks, hit order and drawing order.
#include "gui/gui_test_util.h"
#include "platform/key_codes.h"

namespace pd::test {
namespace {

// Puts one 90 by 24 button at 100,100 directly on the taskbar root and counts its OnClick calls.
// The helpers drive the root's mouse handlers in screen points.
class GuiRoutingTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    Button = Make<TGuiButton>(nullptr, "b", 100, 100, 90, 24);
    Button->OnClick = [this](TGuiControl*) { ++Clicks; };
  }
  // What the window reports for a left click: press, then the click before the release.
  void Press(int x, int y) { Gui.Taskbar().HandleMouseDown(0, ssLeft, x, y); }
  void Release(int x, int y) {
    Gui.Taskbar().HandleClick();
    Gui.Taskbar().HandleMouseUp(0, 0, x, y);
  }
  void Move(int x, int y) { Gui.Taskbar().HandleMouseMove(0, x, y); }
  TGuiButton* Button = nullptr;
  int Clicks = 0;
};

// The button covers 100..190 by 100..124, so 300,300 is outside it and 120,105 inside. The second
// drag leaves and comes back before the release, which must give one click and leave the press
// count at zero.
TEST_F(GuiRoutingTest, ReleasingOffTheButtonIsNoClickAndMovingBackMakesExactlyOne) {
  Move(110, 110);
  Press(110, 110);
  EXPECT_TRUE(Button->Pressed);
  Move(300, 300);
  EXPECT_TRUE(Button->MouseOver);  // hover changes wait for the release
  // The root's remembered pointer is moved off the button too, matching the release point.
  Gui.Taskbar().LastPoint = {300, 300};
  Release(300, 300);
  EXPECT_EQ(Clicks, 0);
  EXPECT_FALSE(Button->Pressed);
  EXPECT_FALSE(Button->MouseOver);
  Press(110, 110);
  Move(300, 300);
  Move(120, 105);
  Release(120, 105);
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(Gui.Taskbar().PressCount, 0);
}

TEST_F(GuiRoutingTest, ADisabledButtonTakesTheFocusButNoClick) {
  // Another control takes the focus first, so the final check proves that the press on the
  // disabled button moved it.
  Make<TGuiButton>(nullptr, "other", 0, 0, 10, 10)->SetFocus();
  Button->SetEnabled(false);
  Press(110, 110);
  Release(110, 110);
  EXPECT_EQ(Clicks, 0);
  EXPECT_FALSE(Button->Pressed);
  EXPECT_TRUE(Button->IsFocused());
}

TEST_F(GuiRoutingTest, AButtonHiddenUnderTheMouseIsLeftOnTheNextFrame) {
  Move(110, 110);
  Button->Hide();
  // No mouse event follows the hide, so one Process frame alone must drop the hover.
  Gui.Process();
  EXPECT_FALSE(Button->MouseOver);
  EXPECT_EQ(Gui.Taskbar().Hovered, nullptr);
  Button->Show();
  // 111 differs from the last point, so this is a real move that hit-tests the shown button again.
  Move(111, 110);
  EXPECT_TRUE(Button->MouseOver);
}

TEST_F(GuiRoutingTest, AReleaseWithoutAPressNeverTakesTheCountBelowZero) {
  Release(500, 500);
  Release(500, 500);
  EXPECT_EQ(Gui.Taskbar().PressCount, 0);
  Press(110, 110);
  Release(110, 110);
  EXPECT_EQ(Clicks, 1);
}

TEST_F(GuiRoutingTest, OverlappingSiblingsTheFirstIsHitAndDrawnLast) {
  // The new button spans 120..210 by 110..134. The point 130,115 lies in both buttons, and after
  // BringToFront the newer one is hit.
  TGuiButton* top = Make<TGuiButton>(nullptr, "top", 120, 110, 90, 24);
  top->BringToFront();
  // Both buttons get image 0, so each draws one image call whose X shows the order: the back
  // button at 100 first, the front one at 120 last.
  top->ImageIndex = Button->ImageIndex = 0;
  EXPECT_EQ(Gui.Taskbar().HitTest({130, 115}), top);
  EXPECT_EQ(Gui.Taskbar().HitTest({700, 500}), nullptr);  // the bare desktop is no target
  Gui.Render(800, 600);
  std::vector<float> xs;
  for (const TDrawCall& c : Canvas.Calls)
    if (c.Kind == TDrawCall::dcImage) xs.push_back(c.X);
  EXPECT_EQ(xs, (std::vector<float>{100, 120}));
}

TEST_F(GuiRoutingTest, ButtonGlyphFollowsHoverAndPressAndCaptionMovesWhenPressed) {
  Button->ImageIndex = 0;
  Button->NormalGlyph = 0, Button->DisabledGlyph = 1, Button->ClickedGlyph = 2;
  Button->Caption = "OK";
  Button->Font.FontIndex = 0;
  // "OK" is two 10 px letters, 20 px wide. Centred in 90 px it starts at 100 + (90 - 20) / 2 =
  // 135, and one pixel further right while pressed.
  auto drawn = [&] {
    Canvas.Calls.clear();
    Gui.Render(800, 600);
    return std::make_pair(Canvas.Calls.at(0).Pattern, Canvas.Calls.at(1).X);
  };
  EXPECT_EQ(drawn(), std::make_pair(0, 135.0f));  // caption 20 px centred on 100..190
  Move(110, 110);
  EXPECT_EQ(drawn(), std::make_pair(1, 135.0f));
  Press(110, 110);
  EXPECT_EQ(drawn(), std::make_pair(2, 136.0f));
  Button->SetEnabled(false);
  Release(110, 110);
  EXPECT_EQ(drawn().first, 1);  // a disabled button still follows the mouse
}

// The label at 10..110 by 10..30 contains 20,15, yet no hit reaches it while its form is hidden.
// With ShowDelay 1, one Process frame still brings Shown to 1.
TEST_F(GuiRoutingTest, AHiddenContainerHidesItsChildrenFromHitsButUpdatesThem) {
  TGuiForm* screen = Make<TGuiForm>(nullptr, "scr", 0, 0, 800, 600);
  TGuiLabel* label = Make<TGuiLabel>(screen, "l", 10, 10, 100, 20);
  label->Progressive = true;
  label->ShowDelay = 1;
  screen->Hide();
  EXPECT_EQ(Gui.Taskbar().HitTest({20, 15}), nullptr);
  Gui.Process();
  EXPECT_EQ(label->Shown, 1);
}

}  // namespace
}  // namespace pd::test
