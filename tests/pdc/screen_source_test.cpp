// The screen source compiler: the shipped screens compile with every control the game names,
// and bad lines are refused with the line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "pdc/gui/screen_source.h"
#include "pdc/gui/screen_step.h"

namespace pdc {
namespace {

// Fixed indices (image gui_button at 7, font guifont at 4), so the parsing tests need no manifest.
TStoreIndices Indices() {
  TStoreIndices i;
  i.Images = {{"gui_button", 7}};
  i.Fonts = {{"guifont", 4}};
  return i;
}

// Reads content/gui/screens.txt whole; if the file cannot be opened, the result is an empty
// string.
std::string ShippedSource() {
  std::ifstream in(std::string(PD_CONTENT_DIR) + "/gui/screens.txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ScreenSource, ShippedScreensHoldEveryNamedControlAndARemovedOneIsFound) {
  TManifest manifest;
  std::string error;
  ASSERT_TRUE(LoadManifest(PD_CONTENT_DIR, manifest, error)) << error;
  // Indices from the real manifest, so every image and font that the shipped screens name must
  // resolve.
  const TStoreIndices indices = StoreIndices(manifest);
  std::vector<pd::TScreenRecord> roots;
  const std::string text = ShippedSource();
  ASSERT_TRUE(ParseScreenSource(text, "screens.txt", indices, roots, error)) << error;
  EXPECT_TRUE(CheckNamedControls(roots, error)) << error;

  std::string without = text;
  const size_t at = without.find("TGuiButton b_help_next");
  ASSERT_NE(at, std::string::npos);
  // "TGuiButton b_help_next" is 22 characters, so the name is renamed in place. The text still
  // parses, and only CheckNamedControls notices the missing control and names it.
  without.replace(at, 22, "TGuiButton b_help_nxt");
  roots.clear();
  ASSERT_TRUE(ParseScreenSource(without, "screens.txt", indices, roots, error)) << error;
  EXPECT_FALSE(CheckNamedControls(roots, error));
  EXPECT_NE(error.find("\"b_help_next\""), std::string::npos) << error;
}

TEST(ScreenSource, StylesFillsFontsAndIndicesBecomeRecords) {
  // "use big" brings the style's Width and Font into b, ahead of b's own ImageIndex, Caption and
  // Tag.
  const std::string text =
      "style big\n  Width = 200\n  Font = guifont #FF102030 #FF405060 scale=2\n"
      "TGuiForm scr\n  Bkgrnd = #FF000001 hidden\n  TGuiButton b\n    use big\n    ImageIndex = image gui_button\n"
      "    Caption = Привет\\n мир\n    Tag =\n";
  std::vector<pd::TScreenRecord> roots;
  std::string error;
  ASSERT_TRUE(ParseScreenSource(text, "t.txt", Indices(), roots, error)) << error;
  ASSERT_EQ(roots.size(), 1u);
  const auto& form = roots[0];
  // "hidden" on a fill clears its Visible flag; property 1 of the form is its Bkgrnd.
  EXPECT_FALSE(std::get<pd::TGuiFill>(form.Properties[1].Value).Visible);
  const auto& b = form.Children.at(0);
  ASSERT_EQ(b.Properties.size(), 6u);
  EXPECT_EQ(std::get<std::string>(b.Properties[1].Value), "200");
  const auto& font = std::get<pd::TGuiFont>(b.Properties[2].Value);
  EXPECT_EQ(font.FontIndex, 4);
  EXPECT_EQ(font.BottomColor, 0xFF405060u);
  EXPECT_DOUBLE_EQ(font.Scale, 2.0);
  // "image gui_button" is replaced by its store index, written as the text "7".
  EXPECT_EQ(std::get<std::string>(b.Properties[3].Value), "7");
  // The caption's \n escape becomes a real newline, and each letter is stored as one byte.
  EXPECT_EQ(std::get<std::string>(b.Properties[4].Value), "\xcf\xf0\xe8\xe2\xe5\xf2\n \xec\xe8\xf0");
}

TEST(ScreenSource, BadLinesAreRefusedWithTheirLine) {
  struct Case {
    const char* Text;
    const char* Message;
  } cases[] = {
      {"TGuiFoo x\n", "t.txt:1: unknown class"},
      {"TGuiButton b\n  Colour = 1\n", "t.txt:2: TGuiButton has no property \"Colour\""},
      {"TGuiButton b\n  Caption = #FF000000\n", ""},
      {"TGuiButton b\n  Width = wide\n", "t.txt:2: \"wide\" is not a value of Width"},
      {"TGuiButton b\n  Font = nofont #FFFFFFFF\n", "no font \"nofont\""},
      {"TGuiButton b\n  Bkgrnd = red\n", "t.txt:2: Bkgrnd: expected"},
      {"TGuiButton b\n  ImageIndex = image nothing\n", "no image \"nothing\""},
      {"TGuiButton b\n  use nothing\n", "no style named"},
      {"  Width = 3\n", "outside any control"},
  };
  for (const Case& c : cases) {
    std::vector<pd::TScreenRecord> roots;
    std::string error;
    const bool ok = ParseScreenSource(c.Text, "t.txt", Indices(), roots, error);
    // An empty message means the case must pass: a Caption that looks like a colour is kept as
    // text.
    if (*c.Message == 0) {
      EXPECT_TRUE(ok) << c.Text;  // a text may look like anything
      continue;
    }
    EXPECT_FALSE(ok) << c.Text;
    EXPECT_NE(error.find(c.Message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace pdc
