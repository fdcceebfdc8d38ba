// Label layout with a font of 10 px letters and 20 px lines.
#include "gui/gui_test_util.h"

namespace pd::test {
namespace {

class GuiLabelTest : public GuiFixture {
 protected:
  TGuiLabel* Label(const std::string& text, int width, uint8_t alignment, bool wrap) {
    TGuiLabel* l = Make<TGuiLabel>(nullptr, "l", 100, 50, width, 60);
    l->Font.FontIndex = 0;
    l->SetText(text);
    l->Alignment = alignment;
    l->WordWrap = wrap;
    return l;
  }
  static std::vector<std::string> Texts(const std::vector<TGuiLabel::TPiece>& pieces) {
    std::vector<std::string> out;
    for (const auto& p : pieces) out.push_back(p.Text);
    return out;
  }
};

TEST_F(GuiLabelTest, SingleLineAlignments) {
  struct Case {
    uint8_t Alignment;
    int Width;
    float X;
  } cases[] = {{0, 101, 104}, {1, 101, 201 - 4 - 30}, {2, 101, 100 + 35}, {2, 24, 100 - 3}};
  for (const Case& c : cases) {
    const auto pieces = Label("abc", c.Width, c.Alignment, false)->Layout();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_FLOAT_EQ(pieces[0].X, c.X) << int(c.Alignment) << " " << c.Width;  // (24-30) div 2 rounds to zero
    EXPECT_FLOAT_EQ(pieces[0].Y, 50 + 20);
  }
  EXPECT_TRUE(Label("abc", 100, 5, false)->Layout().empty());
}

TEST_F(GuiLabelTest, JustifySpreadsTheGapAndOneWordHasNone) {
  const auto pieces = Label("ab cd ef", 108, 3, false)->Layout();
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_FLOAT_EQ(pieces[1].X, 104 + 20 + 20);  // gap (108 - 8 - 60) / 2
  EXPECT_FLOAT_EQ(pieces[2].X, 104 + 2 * 40);
  const auto one = Label("abcd", 108, 3, false)->Layout();
  ASSERT_EQ(one.size(), 1u);
  EXPECT_FLOAT_EQ(one[0].X, 104);
}

TEST_F(GuiLabelTest, WrappedLinesBreakAtLineFeedsExceptAtALinesStart) {
  // "aa\n" ends its line; a line-feed word that starts a line does not.
  EXPECT_EQ(Texts(Label("x aa\n bb cc", 200, 0, true)->Layout()), (std::vector<std::string>{"x aa\n", "bb cc"}));
  EXPECT_EQ(Texts(Label("\n bb cc", 200, 0, true)->Layout()), (std::vector<std::string>{"\n bb cc"}));
  // Words fit while the line stays narrower than the label.
  const auto lines = Label("aaa bbb ccc", 90, 0, true)->Layout();
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"aaa bbb", "ccc"}));
  EXPECT_FLOAT_EQ(lines[1].Y, 50 + 20);
}

TEST_F(GuiLabelTest, AWordWiderThanTheLabelEndsTheText) {
  EXPECT_TRUE(Label("abcdefghijkl after", 100, 0, true)->Layout().empty());
}

TEST_F(GuiLabelTest, ProgressiveRevealShowsOneCharacterEveryShowDelayFrames) {
  TGuiLabel* l = Label("hi there", 200, 0, true);
  l->Progressive = true;
  l->SetText("hi there");
  Gui.Process();
  EXPECT_TRUE(l->Words().empty());
  Gui.Process();
  EXPECT_EQ(l->Words(), (std::vector<std::string>{"h"}));
  for (int i = 0; i < 40; ++i) Gui.Process();
  EXPECT_EQ(l->Words(), (std::vector<std::string>{"hi", "there"}));
}

// Ten letters fit a label 108 px wide (4 px kept clear at each side); "\x85" is the ellipsis.
TEST_F(GuiLabelTest, ANameTooLongForItsLineIsCutWithAnEllipsis) {
  struct Case {
    std::string Name;
    float Interleave;
    std::string Shown;
  } cases[] = {
      {"Anna", 0, "Hi, Anna!"},                 // fits whole
      {"Alexa", 0, "Hi, Alexa!"},               // exactly the room
      {"Alexander", 0, "Hi, Alex\x85!"},        // five letters' room: four and the ellipsis
      {"Ab   cdefgh", 0, "Hi, Ab\x85!"},         // no spaces before the ellipsis
      {"Alexander", 2, "Hi, Al\x85!"},          // the gaps between letters count too
  };
  for (const Case& c : cases) {
    TGuiLabel* l = Label("", 108, 0, false);
    l->Font.Interleave = c.Interleave;
    l->SetNameText("Hi, ", c.Name, "!");
    EXPECT_EQ(l->Text(), c.Shown) << c.Name << " " << c.Interleave;
    EXPECT_LE(l->Font.TextWidth(&Gui.Context, l->Text()), float(l->LineRoom()));
  }
  // Without room even for the ellipsis the name is left out, never drawn past the label.
  TGuiLabel* narrow = Label("", 60, 0, false);
  narrow->SetNameText("Hi, ", "Alexander", "!");
  EXPECT_EQ(narrow->Text(), "Hi, !");
}

TEST_F(GuiLabelTest, ZeroSizedFontsAndLabelsLayOutWithoutDividingByZero) {
  Fonts.At(0)->CellHeight = 0;
  for (auto& g : Fonts.At(0)->Glyphs) g.Advance = 0;
  EXPECT_EQ(Label("a b c", 0, 3, true)->Layout().size(), 0u);
  EXPECT_EQ(Label("a b c", 50, 3, false)->Layout().size(), 3u);
}

}  // namespace
}  // namespace pd::test
