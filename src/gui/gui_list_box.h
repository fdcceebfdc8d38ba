#pragma once
// The list box: rows of texts, one of them selected, with its own vertical scroll bar.
#include <algorithm>

#include "gui/gui_field_control.h"

namespace pd {

// The list box's scroll bar: arrow buttons at both ends and a thumb between them. Position
// runs from 0 (top) to 1 (bottom).
class TGuiScroll : public TGuiControl {
 public:
  explicit TGuiScroll(TGuiControl* parent);
  double Position = 0, SmallStep = 0, BigStep = 0;
  TColor ArrowColor = 0xFFC56A31u, BorderColor = 0xFFB99D7Fu;
  TGuiFill ButtonFill, PressedFill, TrackFill;
  bool UpPressed = false, DownPressed = false, ThumbPressed = false;
  TGuiNotify OnChange;

  // Clamped to 0..1; OnChange when it changed.
  void SetPosition(double value);
  // Box coordinates of the three parts, and the distance the thumb travels (0 or more).
  int ButtonSize() const { return std::max(GetSize(2) - 2, 0); }
  int TrackLength() const { return std::max(GetSize(3) - 3 * ButtonSize() - 4, 0); }
  TRect UpRect() const;
  TRect DownRect() const;
  TRect ThumbRect() const;
  // Keys go to the list box: a click on the bar focuses the list.
  void SetFocus() override;

 protected:
  void DeclareProperties() override;
  void DoDraw() override;
  void DoMouse(TPoint2 point, uint8_t event, uint8_t button, uint8_t shift) override;

 private:
  void DrawButton(const TRect& r, bool pressed, int arrow);
  TPoint2 PressPoint;
  double PressPosition = 0;
};

class TGuiListBox : public TGuiFieldControl {
 public:
  explicit TGuiListBox(TGuiControl* parent);
  std::vector<std::string> Items{"Item 1", "Item 2", "Item 3"};
  int32_t ItemSize = 18;
  int32_t ItemIndex = -1;  // the selected row, or -1
  int32_t TextAdjust = 0;
  TGuiFill Indexed;
  TGuiFont IndexedFont;
  TColor BorderColor = 0xFFB99D7Fu;
  int32_t HotIndex = -1;  // the item under the mouse, or -1
  int32_t TopIndex = 0;   // the first item shown
  TGuiNotify OnSelect;
  TGuiScroll* Scroll = nullptr;  // a child of the list box

  // How many rows fit (never more than the items; none with an item size of 0 or less).
  int VisibleRows() const;
  // Fits the scroll bar, TopIndex and ItemIndex to the items as they are now.
  void Layout();
  // Scrolls the least that shows the item.
  void ScrollIntoView(int index);
  // Selects an item (or -1), scrolls it into view and calls OnSelect when it changed.
  void Select(int index);
  // The item under a screen point, or -1.
  int ItemAt(TPoint2 point);
  TRect ListArea() const;
  // The width an item has: its row inside the row's outline, less 4 px at each side (for the
  // items as they are now: a scroll bar takes its width from the rows).
  int ItemRoom();
  // An item as it fits its row: whole, or cut with an ellipsis (in the wider of the fonts a row
  // is drawn with). For names, where the rows cannot grow; what is stored stays whole.
  std::string FittedItem(std::string_view text);

 protected:
  void DeclareProperties() override;
  void DoUpdate() override { Layout(); }
  void DoDraw() override;
  void DoMouse(TPoint2 point, uint8_t event, uint8_t button, uint8_t shift) override;
  void DoKey(uint8_t key, uint8_t event, uint8_t shift) override;
  void FieldChanged(uint32_t id) override;
};

}  // namespace pd
