/*
 * A one-line text box whose behaviour is picked from its Tag at each event and each draw. Tag 0
 * edits text, 1 captures a key, and anything else leaves the box inert. In text mode, a caret
 * index into Text and a horizontal scroll offset in pixels are kept consistent through Cell, which
 * measures characters with the active font. ShowLeft, ShowRight and SetScroll scroll just far
 * enough to bring the caret into view. Edits go through Changed, which restarts the blink and
 * fires OnChange. Tab moves the focus among sibling boxes in TabOrder order.
 */
#include "gui/gui_edit.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/key_codes.h"

namespace pd {
namespace {
// std::nearbyint rounds to nearest under the default rounding mode, halves to even: 2.5 gives 2
// and 3.5 gives 4.
int Round(float v) { return int(std::nearbyint(v)); }
// 0, 5 and 6 are the places of Text, MaxLength and TabOrder in the AddField order of
// DeclareProperties. SetValue routes these three through their setters.
constexpr uint32_t TextId = GuiOwnIdBase + 0, MaxLengthId = GuiOwnIdBase + 5, TabOrderId = GuiOwnIdBase + 6;
constexpr uint32_t AlphaBlend = 1284;

// Blanks and control characters off both ends, control characters out of the middle: what a
// one-line box can hold of a clipboard text. Bytes compare unsigned (code page 1251).
std::string CleanPastedText(const std::string& text) {
  // Every byte up to 32 counts as blank. Example: two spaces, a, b, a tab, c, a space and a
  // newline trim to a, b, tab, c, then lose the tab, giving abc. Bytes of 128 and above stay.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  const auto first = std::find_if_not(text.begin(), text.end(), blank);
  // For an all-blank text, first lands at the end and last at the beginning, so the loop adds
  // nothing and the result is empty.
  const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
  std::string out;
  for (auto it = first; it < last; ++it)
    if (static_cast<unsigned char>(*it) >= 32) out += *it;
  return out;
}
}  // namespace

TGuiEdit::TGuiEdit(TGuiControl* parent) : TGuiFieldControl(parent) {
  SetBoundsPart(2, 100);
  SetBoundsPart(3, 20);
  Bkgrnd.Colors = {0xFFF3E7E4u, 0xFFF5E4DFu, 0xFFFFF3EFu, 0xFFFFFFFFu};
  Selected.Colors = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFD5D5u, 0xFFFFD5D5u};
  Border.SetColor(0xFFB99D7Fu);
  Font.SetColors(0xFFC56A31u);
  DisabledFont.SetColors(0xFF5F6B70u);
  SelectorFill.SetColor(0x80D67563u);
  // A new box comes after every box already in its parent in the Tab order.
  int32_t highest = -1;
  if (parent)
    for (int i = 0; i < parent->ChildCount(); ++i)
      if (auto* edit = dynamic_cast<TGuiEdit*>(parent->Child(i)); edit && edit != this && edit->TabOrder >= 0)
        highest = std::max(highest, edit->TabOrder);
  // Example: sibling boxes with TabOrder 0 and 3 make the new one 4, and the first box in a parent
  // gets 0. This box is already a child at this point, so it is skipped.
  TabOrder = highest + 1;
}

void TGuiEdit::DeclareProperties() {
  TGuiFieldControl::DeclareProperties();
  SetTypeInfo("TGuiEdit", "TGuiEdit is a simple box with editable text.");
  AddStdProperties({"bkgrnd", "border", "font", "disabledfont"});
  AddField("Text", pkText, "The initial text", &Text);
  AddField("ReadOnly", pkBoolean, "Whether the text can be edited by user", &ReadOnly);
  AddField("TextAdjust", pkInteger, "The vertical adjustment of visible text", &TextAdjust);
  AddField("BlinkTicks", pkInteger, "The interval at which the selector blinks", &BlinkTicks);
  AddField("Selector", pkFill, "The visible style of text selector", &SelectorFill);
  AddField("MaxLength", pkInteger, "The maximum length of editable text", &MaxLength);
  AddField("TabOrder", pkInteger, "The order in which this control is selected by TAB key", &TabOrder);
}

bool TGuiEdit::SetValue(uint32_t id, const TGuiValue& value) {
  int32_t number = 0;
  switch (id) {
    // Going through the setters applies MaxLength truncation, caret placement and Tab renumbering
    // to loaded values as well.
    case TextId: SetText(ValueToText(value)); return true;
    case MaxLengthId:
      if (!ValueToInt32(value, number)) return false;
      SetMaxLength(number);
      return true;
    case TabOrderId:
      if (!ValueToInt32(value, number)) return false;
      SetTabOrder(number);
      return true;
    default: return TGuiFieldControl::SetValue(id, value);
  }
}

// The Tag is read when it is needed: a screen may change it, and a Tag that is not a number
// makes the box inert rather than an error in the middle of event delivery.
TGuiEdit::TMode TGuiEdit::Mode() const {
  int64_t tag = -1;
  if (!ValueToInt64(Tag, tag)) return emInert;
  return tag == 0 ? emText : tag == 1 ? emKeyCapture : emInert;
}

void TGuiEdit::SetText(std::string text) {
  // Example: with MaxLength 3, hello becomes hel. OnChange fires only if the truncated text
  // differs from the old one. The caret moves to the end and is scrolled into view if needed.
  if (MaxLength > 0 && text.size() > size_t(MaxLength)) text.resize(size_t(MaxLength));
  const bool differs = text != Text;
  Text = std::move(text);
  CaretPos = int32_t(Text.size());
  if (CaretHidden()) ShowRight(CaretPos);
  if (differs && OnChange) OnChange(this);
}

void TGuiEdit::SetMaxLength(int32_t value) {
  MaxLength = value;
  // Truncates Text without calling OnChange. A MaxLength of 0 or less means no limit.
  if (MaxLength > 0 && Text.size() > size_t(MaxLength)) Text.resize(size_t(MaxLength));
  ClampCaret();
}

void TGuiEdit::SetTabOrder(int32_t value) {
  TabOrder = value;
  TGuiControl* parent = Parent();
  if (!parent) return;
  // Any other box already holding the value is pushed up by one, and that push repeats for the
  // next box it lands on. Example: with A 0, B 1 and C 2, setting C to 0 moves A to 1, which moves
  // B to 2.
  for (int i = parent->ChildCount() - 1; i >= 0; --i)
    if (auto* edit = dynamic_cast<TGuiEdit*>(parent->Child(i)); edit && edit != this && edit->TabOrder == value)
      edit->SetTabOrder(value == INT32_MAX ? value : value + 1);
}

bool TGuiEdit::HandlesTabKey() const {
  switch (Mode()) {
    // A read-only text box ignores typed characters, Tab included, so it leaves Tab to the root.
    case emText: return !ReadOnly;
    case emKeyCapture: return Waiting;  // Tab may be the key it takes
    default: return false;
  }
}

// ---- geometry ----

float TGuiEdit::PrefixWidth(int count) const {
  const TFont* font = ActiveFont().Prepare(Context());
  if (!font || count <= 0) return 0.0f;
  // Measures the first count bytes. substr stops at the end of Text, so a larger count measures
  // the whole text.
  return font->TextWidth(std::string_view(Text).substr(0, size_t(count)));
}

TRect TGuiEdit::Cell(int index) const {
  const TFont* font = ActiveFont().Prepare(Context());
  // No font gives an empty rectangle; callers treat Width() <= 0 as having no geometry.
  if (!font) return {};
  // Coordinates are box-relative with a 2-pixel inner margin. A character's cell ends where its
  // advance ends, minus the font's Interleave. The position after the last character gets a cell
  // half the box height wide, so 10 pixels for height 20.
  const int left = Round(PrefixWidth(index)) + 2;
  const int right = index < int(Text.size()) ? Round(PrefixWidth(index + 1) - font->Interleave) + 2
                                             : GetSize(3) / 2 + Round(PrefixWidth(index)) + 2;
  return {left, 2, right, GetSize(3) - 2};
}

void TGuiEdit::SetScroll(int value) {
  if (const TFont* font = ActiveFont().Prepare(Context())) {
    // The scroll stops once the end cell and margins reach the right edge. Example: text 150 wide,
    // height 20 and width 100 give end 164 and a maximum scroll of 64. Text shorter than the box
    // allows no scrolling at all.
    const int end = Round(font->TextWidth(Text)) + GetSize(3) / 2 + 4;
    value = std::min(value, end - GetSize(2));
  }
  ScrollX = std::max(value, 0);
}

void TGuiEdit::ShowLeft(int index) {
  const TRect c = Cell(index);
  // Scrolls so the cell's left edge sits at the inner margin.
  if (c.Width() > 0) SetScroll(c.Left - 2);
}

void TGuiEdit::ShowRight(int index) {
  const TRect c = Cell(index);
  // Scrolls so the cell's right edge sits 2 pixels inside the box's right edge.
  if (c.Width() > 0) SetScroll(c.Right - GetSize(2) + 2);
}

bool TGuiEdit::CaretHidden() const {
  const TRect c = Cell(CaretPos);
  if (c.Width() <= 0) return false;
  const TRect r = ScreenRect();
  const int left = c.Left + r.Left - ScrollX, right = c.Right + r.Left - ScrollX;
  // True when either edge of the caret's cell, in screen pixels after scrolling, lies outside the
  // box's screen rectangle.
  return std::max(left, r.Left) > left || std::min(right, r.Right) < right;
}

// Text is a public field a screen may set directly; the caret follows it.
void TGuiEdit::ClampCaret() { CaretPos = std::clamp(CaretPos, 0, int32_t(Text.size())); }

void TGuiEdit::Changed() {
  BlinkCounter = 0;  // the caret shows at once after every edit
  if (OnChange) OnChange(this);
}

// ---- events ----

void TGuiEdit::DoMouse(TPoint2 point, uint8_t event, uint8_t button, uint8_t) {
  // Only a left-button press acts; moves, releases and other buttons are ignored.
  if (event != meDown || button != mbLeft) return;
  switch (Mode()) {
    case emText: TextMouseDown(point); break;
    case emKeyCapture: CaptureMouseDown(); break;
    default: break;
  }
}

void TGuiEdit::TextMouseDown(TPoint2 point) {
  ClampCaret();
  const TPoint2 p = ClientPoint(point);
  // The first cell containing the point takes the caret. A click that lands in no cell (above,
  // below or past the text) puts the caret at the end.
  for (int i = 0; i <= int(Text.size()); ++i) {
    const TRect c = Cell(i);
    if (c.Width() <= 0) break;  // no font: the caret stays
    if (p.X >= float(c.Left - ScrollX) && p.X <= float(c.Right - ScrollX) && p.Y >= float(c.Top) &&
        p.Y <= float(c.Bottom)) {
      CaretPos = i;
      break;
    }
    if (i == int(Text.size())) CaretPos = i;  // past every cell: the end
  }
  BlinkCounter = 0;
  if (!CaretHidden()) return;
  // A caret that is still out of view is shown at the side nearer the click: the left half scrolls
  // it to the left edge, otherwise to the right edge.
  if (p.X < float(GetSize(2)) / 2) ShowLeft(CaretPos);
  else ShowRight(CaretPos);
}

void TGuiEdit::DoKey(uint8_t key, uint8_t event, uint8_t shift) {
  switch (Mode()) {
    case emText:
      if (event == keDown) TextKeyDown(key, shift);
      else if (event == kePress) TextKeyPress(key);
      break;
    case emKeyCapture:
      // Keys are captured by their codes as they go down; typed characters depend on the
      // layout (and "a" would be a numpad code), so presses are not used.
      if (event == keDown) CaptureKeyDown(key);
      break;
    default: break;
  }
}

void TGuiEdit::TextKeyDown(uint8_t key, uint8_t shift) {
  ClampCaret();
  switch (key) {
    case vkBack:
      if (ReadOnly) return;
      // Backspace at the start erases nothing.
      if (CaretPos > 0) Text.erase(size_t(--CaretPos), 1);
      if (CaretHidden()) ShowRight(CaretPos);
      Changed();
      return;
    case vkEnd:
      CaretPos = int32_t(Text.size());
      if (CaretHidden()) ShowRight(CaretPos);
      break;
    case vkHome:
      CaretPos = 0;
      if (CaretHidden()) ShowLeft(CaretPos);
      break;
    case vkLeft:
      if (CaretPos > 0) --CaretPos;
      if (CaretHidden()) ShowLeft(CaretPos);
      break;
    case vkRight:
      if (CaretPos < int32_t(Text.size())) ++CaretPos;
      if (CaretHidden()) ShowRight(CaretPos);
      break;
    case vkDelete:
      // At the end there is nothing after the caret: nothing changes.
      if (ReadOnly || CaretPos >= int32_t(Text.size())) return;
      Text.erase(size_t(CaretPos), 1);
      Changed();
      return;
    case 'V':
      // Pastes only with Ctrl held and only in an editable box.
      if ((shift & ssCtrl) && !ReadOnly) Paste();
      return;
    default: return;
  }
  // Only the navigation keys reach this point, so the caret shows at once after a move, just as
  // after an edit.
  BlinkCounter = 0;
}

void TGuiEdit::Paste() {
  const TGuiContext* context = Context();
  if (!context || !context->ClipboardText) return;
  std::string pasted = CleanPastedText(context->ClipboardText());
  // Only what fits goes in: the text already in the box is never pushed out of its end.
  if (MaxLength > 0) pasted.resize(std::min(pasted.size(), size_t(std::max<int64_t>(0, int64_t(MaxLength) - int64_t(Text.size())))));
  Text.insert(size_t(CaretPos), pasted);
  CaretPos += int32_t(pasted.size());
  if (CaretHidden()) ShowRight(CaretPos);
  Changed();
}

void TGuiEdit::TextKeyPress(uint8_t ch) {
  if (ReadOnly) return;
  ClampCaret();
  // Tab arrives as a typed character and moves on to the next box. Characters below 32 are
  // dropped, and a full box takes nothing.
  if (ch == vkTab) {
    FocusNextEdit();
  } else if (ch > 31 && (MaxLength <= 0 || Text.size() < size_t(MaxLength))) {
    Text.insert(size_t(CaretPos), 1, char(ch));
    ++CaretPos;
    if (CaretHidden()) ShowRight(CaretPos);
    Changed();
  }
}

// The sibling box next by TabOrder, or round to the first; hidden, disabled and inert boxes
// cannot take typing and are passed over.
void TGuiEdit::FocusNextEdit() {
  TGuiControl* parent = Parent();
  if (!parent) return;
  TGuiEdit* next = nullptr;
  TGuiEdit* first = nullptr;
  for (int i = 0; i < parent->ChildCount(); ++i) {
    auto* edit = dynamic_cast<TGuiEdit*>(parent->Child(i));
    if (!edit || !edit->Visible() || !edit->Enabled() || edit->Mode() == emInert) continue;
    // first is the box with the lowest TabOrder overall; next is the lowest above this box's. With
    // orders 0, 2 and 5, box 2 goes to 5 and box 5 wraps to 0. Among equal orders, the earlier
    // child wins.
    if (!first || edit->TabOrder < first->TabOrder) first = edit;
    if (edit != this && edit->TabOrder > TabOrder && (!next || edit->TabOrder < next->TabOrder)) next = edit;
  }
  // With no other eligible box, first may be this box itself, which then keeps the focus.
  if (TGuiEdit* target = next ? next : first) target->SetFocus();
}

void TGuiEdit::DoHide() {
  // The base moves the parent's focus away first.
  TGuiControl::DoHide();
  RestoreIfAbandoned();
}

// ---- drawing ----

void TGuiEdit::DoDraw() {
  switch (Mode()) {
    case emText: break;
    // Key-capture mode draws in its own way; inert boxes draw nothing.
    case emKeyCapture: DrawCapture(); return;
    default: return;
  }
  ClampCaret();
  // Draw calls DoDraw only when a canvas exists, so canvas is not null here.
  TCanvas* canvas = Canvas();
  const TGuiContext* context = Context();
  const TRect r = ScreenRect();
  if (Bkgrnd.Visible) canvas->FillRect(r, Bkgrnd.AsColor4(), AlphaBlend);
  const TGuiFont& font = ActiveFont();
  if (font.Prepare(context)) {
    const TRect saved = canvas->ClipRect();
    const TRect inner{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
    // Text is clipped to the inner rectangle within the clip that Draw set, so it stays off the
    // margins and inside the parent.
    canvas->SetClipRect({std::max(inner.Left, saved.Left), std::max(inner.Top, saved.Top),
                         std::min(inner.Right, saved.Right), std::min(inner.Bottom, saved.Bottom)});
    const int h = Round(font.TextHeight(context, Text));
    // Vertical centring example: a box 20 high with text 14 high leaves 3 pixels above. TextAdjust
    // shifts the text further.
    const int middle = h == 0 ? 0 : (r.Height() - h) / 2;
    font.DrawText(context, Text, float(r.Left + 2 - ScrollX), float(r.Top + middle + TextAdjust));
    canvas->SetClipRect(saved);
    // The caret shows only in a focused, enabled box.
    if (IsFocused() && Enabled()) DrawCaret(r);
  }
  // The background's reversed colours frame one pixel inside, and the border colour frames the
  // outer edge. Both are drawn after the text, so they lie on top of it.
  if (Bkgrnd.Visible) canvas->FrameRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, Bkgrnd.Reversed(), AlphaBlend);
  if (Border.Visible) canvas->FrameRect(r, Border.AsColor4(), AlphaBlend);
}

void TGuiEdit::DrawCaret(const TRect& within) {
  // With BlinkTicks 30, counter values 0 to 29 show the caret and 30 to 59 hide it. A BlinkTicks
  // of 0 or less never blinks.
  if (BlinkTicks > 0 && (BlinkCounter / BlinkTicks) % 2 == 1) return;
  const TRect c = Cell(CaretPos);
  // The block runs from the caret's left edge to the end of its cell, covering the character after
  // the caret. It is clipped to the box and shifted down by TextAdjust.
  const int left = within.Left + Round(PrefixWidth(CaretPos)) + 2 - ScrollX;
  const int right = within.Left + c.Right - ScrollX;
  const TRect block{std::max(left, within.Left), std::max(within.Top + TextAdjust + 2, within.Top),
                    std::min(right, within.Right), std::min(within.Bottom + TextAdjust - 2, within.Bottom)};
  if (block.Left < block.Right && block.Top < block.Bottom)
    Canvas()->FillRect(block, SelectorFill.AsColor4(), AlphaBlend);
}

}  // namespace pd
