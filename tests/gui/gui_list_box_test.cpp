// The list box: selection by mouse and keys, and its scroll bar.
#include <cmath>

#include "gui/gui_inputs.h"
#include "gui/gui_test_util.h"
#include "platform/key_codes.h"

namespace pd::test {
namespace {

class GuiListBoxTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    // Five rows of 18 pixels and the two border pixels.
    List = Make<TGuiListBox>(nullptr, "players", 100, 100, 200, 2 + 5 * 18);
    List->OnSelect = [this](TGuiControl*) { ++Selects; };
  }
  void Fill(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "Player " + std::to_string(i) + "\r\n";
    List->SetProperty("Items", text);
  }
  void Press(int x, int y) { Gui.Taskbar().HandleMouseDown(mbLeft, ssLeft, x, y); }
  void Release(int x, int y) {
    Gui.Taskbar().HandleClick();
    Gui.Taskbar().HandleMouseUp(mbLeft, 0, x, y);
  }
  void Click(int x, int y) {
    Gui.Taskbar().HandleMouseMove(0, x, y);
    Press(x, y);
    Release(x, y);
  }
  void Key(uint8_t key) {
    Gui.Taskbar().HandleKeyDown(key, 0);
    Gui.Taskbar().HandleKeyUp(key, 0);
  }
  // The middle of row i of the list area, in screen pixels.
  int RowY(int i) const { return 100 + 1 + i * 18 + 9; }
  TPoint2 ScrollPoint(const TRect& part) const {
    const TRect s = List->Scroll->ScreenRect();
    return {float(s.Left + (part.Left + part.Right) / 2), float(s.Top + (part.Top + part.Bottom) / 2)};
  }
  TGuiListBox* List = nullptr;
  int Selects = 0;
};

TEST_F(GuiListBoxTest, ScrollBarAndTopIndexByItemCount) {
  struct Case {
    int Items;
    bool Bar;
    int TopAtStart;
    int TopAfterUpArrow;
  } cases[] = {{0, false, 0, 0}, {1, false, 0, 0}, {10, true, 5, 4}, {30, true, 25, 24}};
  for (const Case& c : cases) {
    List->Scroll->Position = 1;  // as a new list box starts
    Fill(c.Items);
    Gui.Process();
    EXPECT_EQ(List->Scroll->Visible(), c.Bar) << c.Items;
    EXPECT_EQ(List->VisibleRows(), std::min(c.Items, 5)) << c.Items;
    EXPECT_EQ(List->TopIndex, c.TopAtStart) << c.Items;
    if (c.Bar) {
      const TPoint2 up = ScrollPoint(List->Scroll->UpRect());
      Click(int(up.X), int(up.Y));
    }
    EXPECT_EQ(List->TopIndex, c.TopAfterUpArrow) << c.Items;
    Canvas.Calls.clear();
    Gui.Render(800, 600);
    int rows = 0;
    for (const TDrawCall& call : Canvas.Calls) rows += call.Kind == TDrawCall::dcText;
    EXPECT_EQ(rows, std::min(c.Items, 5)) << c.Items;
  }
}

TEST_F(GuiListBoxTest, ClickSelectsTheItemUnderThePointer) {
  Fill(10);
  List->Scroll->SetPosition(0);
  Click(150, RowY(2));
  EXPECT_EQ(List->ItemIndex, 2);
  EXPECT_EQ(Selects, 1);
  List->Scroll->SetPosition(1);
  Click(150, RowY(4));
  EXPECT_EQ(List->ItemIndex, 9);
  Gui.Taskbar().HandleMouseMove(0, 150, RowY(0));
  EXPECT_EQ(List->HotIndex, 5);
  // Entering the scroll bar clears the hot row.
  const TPoint2 down = ScrollPoint(List->Scroll->DownRect());
  Gui.Taskbar().HandleMouseMove(0, int(down.X), int(down.Y));
  EXPECT_EQ(List->HotIndex, -1);
  // Below the last item of a short list there is nothing to select.
  Fill(2);
  Click(150, RowY(3));
  EXPECT_EQ(List->ItemIndex, -1);
  EXPECT_EQ(Selects, 2);
}

TEST_F(GuiListBoxTest, KeysMoveTheSelectionAndScrollItIntoView) {
  Fill(30);
  Click(150, RowY(0));  // focuses the list; row 0 is item 25
  ASSERT_EQ(List->ItemIndex, 25);
  Key(vkHome);
  EXPECT_EQ(List->ItemIndex, 0);
  EXPECT_EQ(List->TopIndex, 0);
  Key(vkUp);
  EXPECT_EQ(List->ItemIndex, 0);
  for (int i = 0; i < 6; ++i) Key(vkDown);
  EXPECT_EQ(List->ItemIndex, 6);
  EXPECT_EQ(List->TopIndex, 2);
  Key(vkNext);
  EXPECT_EQ(List->ItemIndex, 10);
  Key(vkEnd);
  EXPECT_EQ(List->ItemIndex, 29);
  EXPECT_EQ(List->TopIndex, 25);
  EXPECT_EQ(Selects, 1 + 1 + 6 + 1 + 1);
  Fill(0);
  Key(vkDown);
  EXPECT_EQ(List->ItemIndex, -1);
}

TEST_F(GuiListBoxTest, ItemIndexStaysInsideTheListOrMinusOne) {
  Fill(3);
  for (int bad : {3, 100, -2, -1000}) {
    List->ItemIndex = bad;
    Gui.Process();
    EXPECT_EQ(List->ItemIndex, -1) << bad;
  }
  List->SetProperty("ItemIndex", std::string("2"));
  EXPECT_EQ(List->ItemIndex, 2);
  Fill(2);  // the selected item went away
  EXPECT_EQ(List->ItemIndex, -1);
}

TEST_F(GuiListBoxTest, NoDivisionByAZeroItemSizeOrAShortTrack) {
  Fill(10);
  List->SetProperty("ItemSize", std::string("0"));
  Gui.Process();
  EXPECT_EQ(List->VisibleRows(), 0);
  EXPECT_FALSE(List->Scroll->Visible());
  Click(150, RowY(1));
  EXPECT_EQ(List->ItemIndex, -1);
  Gui.Render(800, 600);
  // A list too short for the thumb: the arrows still scroll, the track does nothing.
  List->ItemSize = 10;
  List->SetBounds(100, 100, 200, 32);
  Gui.Process();
  ASSERT_TRUE(List->Scroll->Visible());
  EXPECT_EQ(List->Scroll->TrackLength(), 0);
  const TPoint2 up = ScrollPoint(List->Scroll->UpRect());
  EXPECT_EQ(List->TopIndex, 7);
  Click(int(up.X), int(up.Y));
  EXPECT_EQ(List->TopIndex, 6);
  const TPoint2 thumb = ScrollPoint(List->Scroll->ThumbRect());
  Press(int(thumb.X), int(thumb.Y));
  Gui.Taskbar().HandleMouseMove(0, int(thumb.X), int(thumb.Y) + 50);
  Release(int(thumb.X), int(thumb.Y) + 50);
  EXPECT_FALSE(std::isnan(List->Scroll->Position));
  Gui.Render(800, 600);
}

// An item has its row less the row's outline and 4 px at each side, measured in the wider of
// the two fonts a row is drawn with; a scroll bar takes its width from every row.
TEST_F(GuiListBoxTest, ANameTooLongForItsRowIsCutWithAnEllipsis) {
  TFont wide;
  wide.Name = "f20";
  wide.CellHeight = 20;
  for (auto& g : wide.Glyphs) g.Advance = 20;
  Fonts.Add(wide);
  List->SetBounds(100, 100, 112, 2 + 5 * 18);
  Fill(3);
  EXPECT_EQ(List->ItemRoom(), 100);
  EXPECT_EQ(List->FittedItem("abcdefghij"), "abcdefghij");
  EXPECT_EQ(List->FittedItem("abcdefghijk"), "abcdefghi\x85");
  List->IndexedFont.FontIndex = 1;  // the selected row's letters are twice as wide
  EXPECT_EQ(List->FittedItem("abcdefghijk"), "abcd\x85");
  List->IndexedFont.FontIndex = 0;
  Fill(6);  // more items than rows: the scroll bar's 16 px, less the one it shares with the outline
  EXPECT_EQ(List->ItemRoom(), 100 - 15);
  EXPECT_EQ(List->FittedItem("abcdefghijk"), "abcdefg\x85");
}

TEST_F(GuiListBoxTest, TheThumbFollowsTheMouseAndGoesBackWhenDraggedAside) {
  Fill(30);
  List->Scroll->SetPosition(0);
  const int track = List->Scroll->TrackLength();
  ASSERT_GT(track, 0);
  const TPoint2 thumb = ScrollPoint(List->Scroll->ThumbRect());
  Press(int(thumb.X), int(thumb.Y));
  Gui.Taskbar().HandleMouseMove(0, int(thumb.X), int(thumb.Y) + track / 2);
  EXPECT_NEAR(List->Scroll->Position, double(track / 2) / track, 1e-9);
  Gui.Taskbar().HandleMouseMove(0, int(thumb.X) + 4 * 16, int(thumb.Y) + track / 2);
  EXPECT_EQ(List->Scroll->Position, 0.0);
  Release(int(thumb.X), int(thumb.Y));
  EXPECT_FALSE(List->Scroll->ThumbPressed);
  // A press on the track below the thumb pages down by four rows.
  const TRect s = List->Scroll->ScreenRect();
  Click(s.Left + 8, s.Bottom - 20);
  EXPECT_EQ(List->TopIndex, 4);
}

}  // namespace
}  // namespace pd::test
