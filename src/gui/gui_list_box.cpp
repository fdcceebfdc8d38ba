/*
 * Implements the list box and the scroll bar it owns. The box creates a TGuiScroll child whose
 * Position, from 0 to 1, Layout turns into TopIndex, the first row drawn. The bar's OnChange calls
 * Layout back, so any change of Position from arrows, paging or dragging moves the rows. Items,
 * ItemSize and ItemIndex are public fields that may change between calls, so drawing, Select,
 * ScrollIntoView, ItemAt and key handling run Layout first to clamp the indexes and size the bar.
 * Mouse presses and keys both end in ItemIndex and OnSelect.
 */
#include "gui/gui_list_box.h"

#include <cmath>

#include "platform/canvas.h"
#include "platform/key_codes.h"

namespace pd {
namespace {
// Default bar width; ButtonSize is the width less 2, so the arrows and thumb are 14 px squares.
constexpr int ScrollWidth = 16;
constexpr uint32_t ItemsId = GuiOwnIdBase + 0, ItemSizeId = GuiOwnIdBase + 1, ItemIndexId = GuiOwnIdBase + 3;

// Inclusive on all four edges, so a point on the Right or Bottom line counts as inside.
bool Inside(const TRect& r, TPoint2 p) {
  return p.X >= float(r.Left) && p.X <= float(r.Right) && p.Y >= float(r.Top) && p.Y <= float(r.Bottom);
}
TRect Offset(const TRect& r, int dx, int dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }
TRect Shrunk(const TRect& r, int by) { return {r.Left + by, r.Top + by, r.Right - by, r.Bottom - by}; }
}  // namespace

// ---- TGuiScroll ----

TGuiScroll::TGuiScroll(TGuiControl* parent) : TGuiControl(parent) {
  SetBoundsPart(2, ScrollWidth);
  ButtonFill.Colors = {0xFFFFFFFFu, 0xFFFCFCFCu, 0xFFE6EBECu, 0xFFDEE5E6u};
  PressedFill.Colors = {0xFFDEE5E6u, 0xFFE6EBECu, 0xFFFFFFFFu, 0xFFFCFCFCu};
  TrackFill.SetColor(0xFFEBBCB3u);
}

void TGuiScroll::DeclareProperties() {
  TGuiControl::DeclareProperties();
  SetTypeInfo("TGuiScroll", "The scroll bar of a list box");
}

void TGuiScroll::SetFocus() {
  if (TGuiControl* parent = Parent()) parent->SetFocus();
}

void TGuiScroll::SetPosition(double value) {
  // NaN is turned into 0 first because std::clamp passes a NaN through unchanged.
  value = std::clamp(std::isnan(value) ? 0.0 : value, 0.0, 1.0);
  // No OnChange for an unchanged value, so pressing an arrow at an end does not re-run the list's
  // Layout.
  if (value == Position) return;
  Position = value;
  if (OnChange) OnChange(this);
}

TRect TGuiScroll::UpRect() const {
  const int s = ButtonSize();
  return {1, 1, 1 + s, 1 + s};
}

TRect TGuiScroll::DownRect() const {
  const int s = ButtonSize(), h = GetSize(3);
  return {1, h - 1 - s, 1 + s, h - 1};
}

TRect TGuiScroll::ThumbRect() const {
  const int s = ButtonSize();
  // Example: width 16 and height 150 give buttons of 14 and a track of 150 - 42 - 4 = 104, so the
  // thumb top runs from 16 to 120 and its bottom, at most 134, stays above the down button at 135.
  const int top = GetSize(2) + int(std::lround(double(TrackLength()) * Position));
  return {1, top, 1 + s, top + s};
}

void TGuiScroll::DoMouse(TPoint2 point, uint8_t event, uint8_t button, uint8_t) {
  // Entering the bar clears the list's hot row, as the pointer is no longer over an item.
  if (event == meEnter)
    if (auto* list = dynamic_cast<TGuiListBox*>(Parent())) list->HotIndex = -1;
  if (event == meUp) UpPressed = DownPressed = ThumbPressed = false;
  if (event == meMove && ThumbPressed) {
    // Dragged far to the side, the thumb goes back to where it was taken.
    const int track = TrackLength();
    // With width 16 the side limit is 64 px; on a 104 px track a 52 px drag down adds 0.5.
    if (std::fabs(point.X - PressPoint.X) >= 4.0f * float(GetSize(2)) || track <= 0) SetPosition(PressPosition);
    else SetPosition(PressPosition + double(point.Y - PressPoint.Y) / track);
  }
  if (event != meDown || button != mbLeft) return;
  // The part rectangles are in the bar's own coordinates, so the press is converted; PressPoint
  // stays a screen point, as the move branch compares it with one.
  const TPoint2 p = ClientPoint(point);
  const TRect thumb = ThumbRect();
  if (Inside(UpRect(), p)) {
    UpPressed = true;
    SetPosition(Position - SmallStep);
  } else if (Inside(DownRect(), p)) {
    DownPressed = true;
    SetPosition(Position + SmallStep);
  } else if (Inside(thumb, p)) {
    ThumbPressed = true;
    PressPoint = point;
    PressPosition = Position;
  } else if (p.Y < float(thumb.Top)) {
    SetPosition(Position - BigStep);
  } else if (p.Y > float(thumb.Bottom)) {
    SetPosition(Position + BigStep);
  }
}

// arrow: -1 pointing up, 1 down.
void TGuiScroll::DrawButton(const TRect& r, bool pressed, int arrow) {
  TCanvas* canvas = Canvas();
  canvas->FillRect(r, (pressed ? PressedFill : ButtonFill).AsColor4(), DrawFx);
  if (ColorA(BorderColor) != 0) canvas->FrameRect(r, TColor4::Solid(BorderColor), DrawFx);
  if (arrow == 0) return;
  const float cx = float(r.Left + r.Right) / 2, cy = float(r.Top + r.Bottom) / 2;
  // At width 14, half is 3.5 and tip ±1.75; the point sits at cy + tip, so arrow -1 points up.
  const float half = float(r.Width()) / 4, tip = float(arrow) * half / 2;
  const TQuad triangle{{{cx - half, cy - tip}, {cx + half, cy - tip}, {cx, cy + tip}, {cx, cy + tip}}};
  canvas->FillQuad(triangle, TColor4::Solid(ArrowColor), DrawFx);
}

void TGuiScroll::DoDraw() {
  TCanvas* canvas = Canvas();
  const TRect r = ScreenRect();
  const int dx = r.Left, dy = r.Top;
  const TRect up = Offset(UpRect(), dx, dy), down = Offset(DownRect(), dx, dy);
  if (TrackFill.Visible) canvas->FillRect({r.Left + 1, up.Bottom, r.Right - 1, down.Top}, TrackFill.AsColor4(), DrawFx);
  if (ColorA(BorderColor) != 0) canvas->FrameRect(r, TColor4::Solid(BorderColor), DrawFx);
  DrawButton(up, UpPressed, -1);
  DrawButton(down, DownPressed, 1);
  // A bar too short for its thumb shows only its arrows.
  if (TrackLength() > 0) DrawButton(Offset(ThumbRect(), dx, dy), ThumbPressed, 0);
}

// ---- TGuiListBox ----

TGuiListBox::TGuiListBox(TGuiControl* parent) : TGuiFieldControl(parent) {
  SetBoundsPart(2, 200);
  SetBoundsPart(3, 150);
  Bkgrnd.Colors = {0xFFF3E7E4u, 0xFFF5E4DFu, 0xFFFFF3EFu, 0xFFFFFFFFu};
  Selected.SetColor(0xFFF7DFD6u);
  Indexed.SetColor(0xFFE7C3AEu);
  IndexedFont.SetColors(0xFFC65B1Fu);
  Font.SetColors(0xFFC56A31u);
  DisabledFont.SetColors(0xFF5F6B70u);
  Scroll = MakeControl<TGuiScroll>(this);
  Scroll->Position = 1;  // a long list starts scrolled to its end
  Scroll->OnChange = [this](TGuiControl*) { Layout(); };
  Layout();
}

void TGuiListBox::DeclareProperties() {
  TGuiFieldControl::DeclareProperties();
  SetTypeInfo("TGuiListBox", "TGuiListBox is a simple set of multiple selectable strings");
  AddStdProperties({"bkgrnd", "selected", "font"});
  AddField("Items", pkStrings, "The list of displayed strings", &Items);
  AddField("ItemSize", pkInteger, "The size of individual item in the list", &ItemSize);
  AddField("Indexed", pkFill, "The fill-style of a selected item", &Indexed);
  AddField("ItemIndex", pkInteger, "The index of currently selected item", &ItemIndex);
  AddField("TextAdjust", pkInteger, "The vertical text adjustment", &TextAdjust);
  AddField("IndexedFont", pkFont, "The font to be used with the selected item", &IndexedFont);
  AddField("BorderColor", pkColor, "The color of control's border", &BorderColor);
  // These bind the bar's own members, so a screen file styles the bar through the list's
  // properties.
  AddField("ScrollButton", pkFill, "The fill-style of scrollbar's buttons", &Scroll->ButtonFill);
  AddField("ScrollFill", pkFill, "The fill-style of scrollbar's scrolling area", &Scroll->TrackFill);
  AddField("ScrollPressed", pkFill, "The fill-style scrollbar's pressed buttons", &Scroll->PressedFill);
  AddField("ScrollArrow", pkColor, "The color of scrollbar's arrows", &Scroll->ArrowColor);
}

void TGuiListBox::FieldChanged(uint32_t id) {
  if (id == ItemsId || id == ItemSizeId || id == ItemIndexId) Layout();
}

int TGuiListBox::VisibleRows() const {
  if (ItemSize <= 0) return 0;
  // The 2 px are the frame's top and bottom lines: at height 150 and ItemSize 18, (150 - 2) / 18
  // gives 8 rows, a partial row not counted.
  return std::clamp((GetSize(3) - 2) / ItemSize, 0, int(Items.size()));
}

void TGuiListBox::Layout() {
  const int count = int(Items.size());
  // A selection left out of range, for example by shrinking Items, becomes -1 rather than pointing
  // past the end.
  if (ItemIndex >= count || ItemIndex < -1) ItemIndex = -1;
  if (HotIndex >= count) HotIndex = -1;
  const int rows = VisibleRows();
  const bool scrolling = ItemSize > 0 && count > rows;
  // Restyled and placed along the right edge on each call, so a resize or style change of the list
  // reaches the bar.
  Scroll->BorderColor = BorderColor;
  Scroll->DrawFx = DrawFx;
  Scroll->SetBounds(GetSize(2) - Scroll->GetSize(2), 0, Scroll->GetSize(2), GetSize(3));
  Scroll->SetVisible(scrolling);
  if (scrolling) {
    const int span = count - rows;
    Scroll->SmallStep = 1.0 / span;
    Scroll->BigStep = 4.0 / span;
    // Example: 10 items over 8 rows give span 2, SmallStep 0.5 and BigStep 2; the starting
    // Position 1 gives TopIndex 2.
    TopIndex = std::clamp(int(std::lround(span * Scroll->Position)), 0, span);
  } else {
    TopIndex = 0;
  }
  FocusIndex = -1;  // the list itself takes the keys, never its bar
}

TRect TGuiListBox::ListArea() const {
  TRect r = ScreenRect();
  if (Scroll->Visible()) r.Right -= Scroll->GetSize(2) - 1;
  return r;
}

int TGuiListBox::ItemRoom() {
  Layout();
  // Layout runs first since whether the bar shows decides the width: at 200 px with the bar the
  // area is 185 wide, leaving 185 - 4 - 8 = 173 px.
  return ListArea().Width() - 4 - 8;
}

std::string TGuiListBox::FittedItem(std::string_view text) {
  const TGuiContext* context = Context();
  // Measuring in the wider of the two fonts lets the cut text fit whether the row is drawn
  // selected or not.
  const TGuiFont& font = IndexedFont.TextWidth(context, text) > Font.TextWidth(context, text) ? IndexedFont : Font;
  return font.Fitted(context, text, float(ItemRoom()));
}

void TGuiListBox::ScrollIntoView(int index) {
  Layout();
  const int rows = VisibleRows(), span = int(Items.size()) - rows;
  if (!Scroll->Visible() || span <= 0 || index < 0) return;
  // Example for the branch below: span 2, 8 rows, TopIndex 0, index 9 gives (9 - 8 + 1) / 2 = 1,
  // so TopIndex becomes 2 and item 9 is the last row shown.
  if (index < TopIndex) Scroll->SetPosition(double(index) / span);
  else if (rows > 0 && index >= TopIndex + rows) Scroll->SetPosition(double(index - rows + 1) / span);
  Layout();
}

void TGuiListBox::Select(int index) {
  Layout();
  if (index < -1 || index >= int(Items.size())) index = -1;
  // Scrolls even when the index is already selected; OnSelect below fires only on a change.
  ScrollIntoView(index);
  if (index == ItemIndex) return;
  ItemIndex = index;
  if (OnSelect) OnSelect(this);
}

int TGuiListBox::ItemAt(TPoint2 point) {
  Layout();
  const TRect area = ListArea();
  if (ItemSize <= 0 || !Inside(area, point) || point.Y < float(area.Top + 1)) return -1;
  // Rows start one pixel below the frame: with area.Top 100 and ItemSize 18, y 137 gives (137 -
  // 101) / 18 = row 2, item TopIndex + 2.
  const int row = int((point.Y - float(area.Top + 1)) / float(ItemSize));
  if (row >= VisibleRows()) return -1;
  const int index = TopIndex + row;
  return index < int(Items.size()) ? index : -1;
}

void TGuiListBox::DoMouse(TPoint2 point, uint8_t event, uint8_t button, uint8_t) {
  // A disabled list or a leaving pointer shows no hot row and takes no press.
  if (event == meLeave || !Enabled()) {
    HotIndex = -1;
    return;
  }
  HotIndex = ItemAt(point);
  if (event == meDown && button == mbLeft && HotIndex >= 0) {
    // A press sets ItemIndex directly, without Select, so OnSelect is called on each press on a
    // row, also on the row already selected.
    ItemIndex = HotIndex;
    if (OnSelect) OnSelect(this);
  }
}

void TGuiListBox::DoKey(uint8_t key, uint8_t event, uint8_t) {
  if (event != keDown || Items.empty() || !Enabled()) return;
  Layout();
  // One row of overlap, at least 1: with 8 rows PageDown from item 5 goes to 12, then is clamped
  // to the last item.
  const int last = int(Items.size()) - 1, page = std::max(VisibleRows() - 1, 1);
  const int from = ItemIndex >= 0 ? ItemIndex : TopIndex;  // nothing selected: start at the top row
  const bool none = ItemIndex < 0;
  int to = ItemIndex;
  switch (key) {
    case vkUp: to = none ? from : from - 1; break;
    case vkDown: to = none ? from : from + 1; break;
    case vkPrior: to = from - page; break;
    case vkNext: to = from + page; break;
    case vkHome: to = 0; break;
    case vkEnd: to = last; break;
    default: return;
  }
  Select(std::clamp(to, 0, last));
}

void TGuiListBox::DoDraw() {
  Layout();
  const TGuiContext* context = Context();
  TCanvas* canvas = context->Canvas;
  const TRect area = ListArea();
  if (Bkgrnd.Visible) canvas->FillRect(area, Bkgrnd.AsColor4(), DrawFx);
  const bool outlined = ColorA(BorderColor) != 0;
  if (outlined) canvas->FrameRect(area, TColor4::Solid(BorderColor), DrawFx);
  const int rows = VisibleRows();
  for (int i = 0; i < rows; ++i) {
    const int index = TopIndex + i;
    const TRect row{area.Left + 1, area.Top + 1 + i * ItemSize, area.Right - 1, area.Top + 1 + (i + 1) * ItemSize};
    const TRect inner = Shrunk(row, 1);
    const bool selected = index == ItemIndex;
    if (index == HotIndex && !selected) {
      if (Selected.Visible) canvas->FillRect(inner, Selected.AsColor4(), DrawFx);
      if (outlined) canvas->FrameRect(inner, TColor4::Solid(BorderColor), DrawFx);
    }
    if (selected && Enabled()) {
      if (Indexed.Visible) canvas->FillRect(inner, Indexed.AsColor4(), DrawFx);
      if (outlined) canvas->FrameRect(inner, TColor4::Solid(BorderColor), DrawFx);
    }
    const TGuiFont& font = !Enabled() ? DisabledFont : selected ? IndexedFont : Font;
    const std::string& text = Items[size_t(index)];
    const int w = int(std::lround(font.TextWidth(context, text)));
    const int h = int(std::lround(font.TextHeight(context, text)));
    // Centred in the row with integer halves, then moved down by TextAdjust: a 100 px row and 37
    // px text start 31 px in.
    font.DrawText(context, text, float(row.Left + (row.Width() - w) / 2),
                  float(row.Top + (row.Height() - h) / 2 + TextAdjust));
  }
}

}  // namespace pd
