// Check boxes, radio buttons and gauges.
#include <climits>

#include "gui/gui_inputs.h"
#include "gui/gui_test_util.h"
#include "platform/key_codes.h"

namespace pd::test {
namespace {

// Covers the screen with an 800 by 600 form that holds the controls. Press and Release move the
// pointer first so hover follows it, and Click acts 5 px inside a control's top-left corner.
class GuiTogglesTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    Screen = Make<TGuiForm>(nullptr, "scr", 0, 0, 800, 600);
    Screen->CaptSize = 0;
  }
  void Press(int x, int y) {
    Gui.Taskbar().HandleMouseMove(0, x, y);
    Gui.Taskbar().HandleMouseDown(mbLeft, ssLeft, x, y);
  }
  void Release(int x, int y) {
    Gui.Taskbar().HandleMouseMove(0, x, y);
    Gui.Taskbar().HandleClick();
    Gui.Taskbar().HandleMouseUp(mbLeft, 0, x, y);
  }
  void Click(const TGuiControl* c) {
    const TRect r = c->ScreenRect();
    Press(r.Left + 5, r.Top + 5);
    Release(r.Left + 5, r.Top + 5);
  }
  TGuiRadioButton* Radio(const std::string& name, int top, int group) {
    auto* r = Make<TGuiRadioButton>(Screen, name, 100, top, 120, 15);
    r->GroupIndex = group;
    // Each radio records its name on every OnChange, so the list shows which buttons changed and
    // in what order.
    r->OnChange = [this, r](TGuiControl*) { Changed.push_back(r->Name); };
    return r;
  }
  TGuiForm* Screen = nullptr;
  std::vector<std::string> Changed;
};

TEST_F(GuiTogglesTest, OneRadioButtonPerGroupIsChecked) {
  TGuiRadioButton* windowed = Radio("windowed", 100, 0);
  TGuiRadioButton* full = Radio("full", 120, 0);
  TGuiRadioButton* other = Radio("other", 140, 1);
  other->SetChecked(true);
  // Drops the entry left by checking the other group's button.
  Changed.clear();
  Click(windowed);
  EXPECT_TRUE(windowed->Checked);
  Click(full);
  EXPECT_FALSE(windowed->Checked);
  EXPECT_TRUE(full->Checked);
  EXPECT_TRUE(other->Checked) << "another group";
  Click(full);  // a click never unchecks
  EXPECT_TRUE(full->Checked);
  // Clicking windowed checks it. Clicking full unchecks windowed before checking full, and the
  // third click adds nothing.
  EXPECT_EQ(Changed, (std::vector<std::string>{"windowed", "windowed", "full"}));
  // The property checks the same way, and Space checks the focused button.
  windowed->SetProperty("Checked", std::string("True"));
  EXPECT_FALSE(full->Checked);
  full->SetFocus();
  Gui.Taskbar().HandleKeyDown(vkSpace, 0);
  EXPECT_TRUE(full->Checked);
  EXPECT_FALSE(windowed->Checked);
}

// The box starts checked. Pressing on it and releasing at 400,400 only clears Down. A full click
// unchecks it, and Space then checks it again, since the click left it focused. SetChecked with
// the value it already has adds no third change.
TEST_F(GuiTogglesTest, ACheckBoxTogglesOnlyWhenReleasedOnIt) {
  auto* box = Make<TGuiCheckBox>(Screen, "antialias", 100, 100, 100, 15);
  int changes = 0;
  box->OnChange = [&](TGuiControl*) { ++changes; };
  ASSERT_TRUE(box->Checked);
  Press(105, 105);
  EXPECT_TRUE(box->Down);
  Release(400, 400);
  EXPECT_FALSE(box->Down);
  EXPECT_TRUE(box->Checked);
  EXPECT_EQ(changes, 0);
  Click(box);
  EXPECT_FALSE(box->Checked);
  Gui.Taskbar().HandleKeyDown(vkSpace, 0);
  EXPECT_TRUE(box->Checked);
  box->SetChecked(true);
  EXPECT_EQ(changes, 2);
}

// The gauge is 122 px wide with one border pixel on each side, leaving 120. The bar's length is
// Theta's share of the range: 50 of 0..100 gives 60 px and a right line at 100 + 1 + 60 - 1 = 160.
TEST_F(GuiTogglesTest, GaugeBarIsCutNeverOverflowsAndReportsChanges) {
  auto* gauge = Make<TGuiGauge>(Screen, "bar_music", 100, 100, 122, 20);
  // Renders a frame and returns the X of the last line drawn in the selected fill's third colour,
  // or -1 if none was drawn.
  auto barRight = [&]() -> float {
    Canvas.Calls.clear();
    Gui.Render(800, 600);
    float right = -1;  // the bar's right edge line, one pixel inside its end
    for (const TDrawCall& call : Canvas.Calls)
      if (call.Kind == TDrawCall::dcLine && call.Colors.C[0] == gauge->Selected.Color(2)) right = call.X;
    return right;
  };
  struct Case {
    int Theta, Min, Max;
    float Right;
  } cases[] = {
      {50, 0, 100, 100 + 1 + 60 - 1},      // half of the 120 pixels inside the border
      {150, 0, 100, 100 + 1 + 180 - 1},    // longer than the gauge: the clipping cuts it
      {-5, 0, 100, -1},                     // below the range: no bar
      {250, 0, 250, 100 + 1 + 120 - 1},
      {7, 7, 7, -1},                        // an empty range: no bar
      {INT_MAX, INT_MIN, INT_MAX, 100 + 1 + 120 - 1},
  };
  // The last case spans INT_MIN..INT_MAX, a width of 2^32 - 1 that no int can hold, and must still
  // give the full 120 px.
  for (const Case& c : cases) {
    gauge->MinValue = c.Min;
    gauge->MaxValue = c.Max;
    gauge->Theta = c.Theta;
    EXPECT_EQ(barRight(), c.Right) << c.Theta;
  }
  int changes = 0;
  gauge->OnChange = [&](TGuiControl*) { ++changes; };
  // Setting the same value twice must report only one change.
  gauge->SetTheta(25);
  gauge->SetTheta(25);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace pd::test
