// The screen file: good files build the tree, bad ones fail with the offset and keep what
// was read before.
#include "gui/gui_test_util.h"
#include "gui/screen_file.h"

namespace pd::test {
namespace {

using GuiScreenFileTest = GuiFixture;

// Builds a text-kind property; the load turns its text into the property's type or fails.
TScreenProperty Text(const std::string& name, const std::string& value) { return {name, pkText, value}; }

// One root form named scr holds a button, a label and a bare paint control. The label uses an
// upper-case VISIBLE, a property no class has, and a Width in $ hexadecimal, where $40 is 64.
std::vector<TScreenRecord> GoodTree() {
  TGuiFill fill;
  fill.Visible = false;
  fill.Colors = {1, 2, 3, 4};
  TGuiFont font;
  font.FontIndex = 0;
  font.TopColor = 0xFF112233u;
  font.Scale = 1.5;
  font.Style = 1;
  font.Interleave = 2.25;
  TScreenRecord button{"TGuiButton", {Text("Name", "b_ok"), Text("Caption", "OK"), {"Font", pkFont, font}}, {}};
  TScreenRecord label{"TGuiLabel", {Text("Name", "l"), {"Bkgrnd", pkFill, fill}, Text("VISIBLE", "false"),
                                    Text("Unknown", "x"), Text("Width", "$40")}, {}};
  TScreenRecord plain{"TGuiPaint", {}, {}};
  return {{"TGuiForm", {Text("Name", "scr"), Text("Left", "10"), Text("Width", "300")}, {button, label, plain}}};
}

// Left 10 and Width 300 give the bounds 10..310. The top of 0 and bottom of 200 are what the form
// has when the file sets neither. Children come back in record order, and the name case and the
// unknown property do not stop the load.
TEST_F(GuiScreenFileTest, AGoodNestedFileBuildsTheTreeInRecordOrder) {
  std::string error;
  const auto bytes = WriteScreenFile(GoodTree());
  ASSERT_TRUE(LoadScreenStream(Gui.Taskbar(), bytes, error)) << error;
  TGuiControl* screen = Gui.FindControl("scr");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->Bounds, (TRect{10, 0, 310, 200}));
  ASSERT_EQ(screen->ChildCount(), 3);
  auto* button = dynamic_cast<TGuiButton*>(screen->Child(0));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Caption, "OK");
  EXPECT_EQ(button->Font.TopColor, 0xFF112233u);
  EXPECT_DOUBLE_EQ(button->Font.Interleave, 2.25);
  EXPECT_EQ(button->Font.Style, 1);
  auto* label = dynamic_cast<TGuiLabel*>(screen->Child(1));
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->Visible());
  EXPECT_FALSE(label->Bkgrnd.Visible);
  EXPECT_EQ(label->Bkgrnd.Colors[3], 4u);
  EXPECT_EQ(label->Bounds.Width(), 64);
  EXPECT_EQ(screen->Child(2)->TypeName(), "TGuiPaint");
  const uint8_t empty[4] = {0, 0, 0, 0};
  EXPECT_TRUE(LoadScreenStream(Gui.Taskbar(), empty, error));
}

// Each case loads into a fresh root and must fail with a message starting "offset ". Except for
// the two cases excluded below, the good tree's button, read before the damage, must still be
// there.
TEST_F(GuiScreenFileTest, BadFilesFailWithTheOffsetAndKeepEarlierControls) {
  const std::vector<uint8_t> good = WriteScreenFile(GoodTree());
  auto withExtra = [](TScreenRecord extra) {
    auto tree = GoodTree();
    tree.push_back(std::move(extra));
    return WriteScreenFile(tree);
  };
  // Forty wrappings around one form make 41 nested records, which is past the limit of 32 that the
  // message names.
  auto deep = [] {
    TScreenRecord r{"TGuiForm", {}, {}};
    for (int i = 0; i < 40; ++i) r = TScreenRecord{"TGuiForm", {}, {r}};
    return r;
  };
  std::vector<uint8_t> huge = good;
  huge[0] = 2;  // a second root record that is not there
  std::vector<uint8_t> hugeLength = withExtra({"TGuiLabel", {Text("Text", "abc")}, {}});
  hugeLength[hugeLength.size() - 12] = 0xFF;  // the text's length
  hugeLength[hugeLength.size() - 9] = 0x7F;
  struct Case {
    const char* What;
    std::vector<uint8_t> Bytes;
    const char* Message;
  } cases[] = {
      {"cut inside a string", std::vector<uint8_t>(good.begin(), good.end() - 3), "ends inside"},
      {"unknown class", withExtra({"TGuiFoo", {}, {}}), "unknown class \"TGuiFoo\""},
      {"fill for a text property", withExtra({"TGuiButton", {{"Caption", pkFill, TGuiFill{}}}, {}}), "no fill property"},
      {"fill the class does not declare", withExtra({"TGuiButton", {{"Selected", pkFill, TGuiFill{}}}, {}}), "no fill"},
      {"value that does not convert", withExtra({"TGuiButton", {Text("Width", "wide")}, {}}), "is not a value"},
      {"count beyond the file", huge, "ends inside"},
      {"length beyond the file", hugeLength, "ends inside"},
      {"nesting deeper than 32", withExtra(deep()), "nested deeper"},
  };
  // A fresh TGuiBase per case keeps one case's controls out of the next.
  for (const Case& c : cases) {
    TGuiBase gui;
    std::string error;
    EXPECT_FALSE(LoadScreenStream(gui.Taskbar(), c.Bytes, error)) << c.What;
    EXPECT_NE(error.find(c.Message), std::string::npos) << c.What << ": " << error;
    // rfind from position 0 returns 0 only when the message begins with "offset ".
    EXPECT_EQ(error.rfind("offset ", 0), 0u) << c.What;
    if (std::string(c.What) != "cut inside a string" && std::string(c.What) != "count beyond the file") {
      EXPECT_NE(gui.FindControl("b_ok"), nullptr) << c.What;
    }
  }
}

// A TGuiEdit named keybox1 has a label child, and the loader builds that child as a TGuiButton
// instead of the recorded class.
TEST_F(GuiScreenFileTest, ChildrenOfTheFirstKeyBoxAreAlwaysButtons) {
  const auto bytes = WriteScreenFile({{"TGuiEdit", {Text("Name", "keybox1")}, {{"TGuiLabel", {}, {}}}}});
  std::string error;
  ASSERT_TRUE(LoadScreenStream(Gui.Taskbar(), bytes, error)) << error;
  EXPECT_EQ(Gui.FindControl("keybox1")->Child(0)->TypeName(), "TGuiButton");
}

}  // namespace
}  // namespace pd::test
