/*
 * Gives the edit box, check box, radio button and list box their default size and colours, their
 * property lists and their drawing. Each DeclareProperties first runs the base declaration, which
 * clears the field list, then adds fields in a fixed order; that order decides the property ids,
 * counted from the own-id base. Every DoDraw works in screen coordinates from ScreenRect and
 * places its text through DrawLine, which centres it vertically.
 */
#include "gui/gui_inputs.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas.h"

namespace pd {
namespace {
// nearbyint follows the current floating-point rounding mode, which by default rounds halves to
// even.
int Round(float v) { return int(std::nearbyint(v)); }

// The text centred vertically in r from x, moved down by adjust.
void DrawLine(const TGuiControl& c, const TGuiFont& font, const std::string& text, float x, const TRect& r,
              int adjust) {
  const TGuiContext* context = c.Context();
  // The height is rounded to whole pixels and the halving truncates: in a 20-pixel rect, 14-pixel
  // text starts at Top + 3, and adjust then moves it.
  const int h = Round(font.TextHeight(context, text));
  font.DrawText(context, text, x, float(r.Top + (r.Height() - h) / 2 + adjust));
}
}  // namespace

// ---- TGuiEdit ----

TGuiEdit::TGuiEdit(TGuiControl* parent) : TGuiFieldControl(parent) {
  SetBoundsPart(2, 120);
  SetBoundsPart(3, 20);
  Bkgrnd.SetColor(0xFFFFFFFFu);
  Border.SetColor(0xFFB99D7Fu);
  Font.SetColors(0xFFC56A31u);
  DisabledFont.SetColors(0xFF5F6B70u);
  SelectorFill.SetColor(0x80FB6399u);
}

void TGuiEdit::DeclareProperties() {
  TGuiFieldControl::DeclareProperties();
  SetTypeInfo("TGuiEdit", "TGuiEdit is a simple box with editable text.");
  AddStdProperties({"bkgrnd", "border", "font", "disabledfont"});
  // Property ids follow this order: Text gets the first own id and TabOrder the seventh.
  AddField("Text", pkText, "The initial text", &Text);
  AddField("ReadOnly", pkBoolean, "Whether the text can be edited by user", &ReadOnly);
  AddField("TextAdjust", pkInteger, "The vertical adjustment of visible text", &TextAdjust);
  AddField("BlinkTicks", pkInteger, "The interval at which the selector blinks", &BlinkTicks);
  AddField("Selector", pkFill, "The visible style of text selector", &SelectorFill);
  AddField("MaxLength", pkInteger, "The maximum length of editable text", &MaxLength);
  AddField("TabOrder", pkInteger, "The order in which this control is selected by TAB key", &TabOrder);
}

void TGuiEdit::DoDraw() {
  TCanvas* canvas = Canvas();
  const TRect r = ScreenRect();
  if (Bkgrnd.Visible) canvas->FillRect(r, Bkgrnd.AsColor4(), DrawFx);
  if (Border.Visible) canvas->FrameRect(r, Border.AsColor4(), DrawFx);
  // Text is drawn 4 pixels inside the left edge; ScrollX, the caret and clipping play no part in
  // this drawing.
  DrawLine(*this, ActiveFont(), Text, float(r.Left + 4), r, TextAdjust);
}

// ---- TGuiCheckBox ----

TGuiCheckBox::TGuiCheckBox(TGuiControl* parent) : TGuiFieldControl(parent) {
  SetBoundsPart(2, 100);
  SetBoundsPart(3, 15);
  Bkgrnd.Colors = {0xFFFFFFFFu, 0xFFFCFCFCu, 0xFFDEE5E6u, 0xFFE6EBECu};
  Border.SetColor(0xFFB99D7Fu);
  Selected.Colors = {0x80FFCFDEu, 0x80FB6399u, 0x80F8307Du, 0x80FB6395u};
  Font.SetColors(0xFFC56A31u);
}

void TGuiCheckBox::DeclareProperties() {
  TGuiFieldControl::DeclareProperties();
  SetTypeInfo("TGuiCheckBox", "This component represents a simple checkable box");
  AddStdProperties({"bkgrnd", "border", "selected", "font", "disabledfont"});
  AddField("Checked", pkBoolean, "Whether this box is checked or not", &Checked);
  AddField("Caption", pkText, "The caption for this check button", &Caption);
  AddField("TextAdjust", pkInteger, "The vertical adjustment of visible caption", &TextAdjust);
  AddField("CheckColor", pkColor, "The color of inner circle for checked state", &CheckColor);
  AddField("HorizSpace", pkInteger, "The horizontal space between check box and caption text", &HorizSpace);
}

void TGuiCheckBox::DoDraw() {
  TCanvas* canvas = Canvas();
  const TRect r = ScreenRect();
  // Centres a 13-pixel square vertically and indents it by the same margin: at height 15, b is 1
  // and the box spans Top + 1 to Top + 14.
  const int b = (r.Height() - 13) / 2;
  const TRect box{r.Left + b, r.Top + b, r.Left + b + 13, r.Top + b + 13};
  canvas->FillRect(box, Bkgrnd.AsColor4(), DrawFx);
  if (Border.Visible) canvas->FrameRect(box, Border.AsColor4(), DrawFx);
  // The check mark is a 7-pixel square inset 3 pixels inside the box, drawn only while Checked.
  if (Checked) canvas->FillRect({box.Left + 3, box.Top + 3, box.Left + 10, box.Top + 10}, TColor4::Solid(CheckColor), DrawFx);
  // The caption starts HorizSpace plus 2 pixels past the box's right edge (b + 15 against the
  // box's b + 13).
  DrawLine(*this, ActiveFont(), Caption, float(r.Left + b + HorizSpace + 15), r, TextAdjust);
}

// ---- TGuiRadioButton ----

TGuiRadioButton::TGuiRadioButton(TGuiControl* parent) : TGuiFieldControl(parent) {
  SetBoundsPart(2, 120);
  SetBoundsPart(3, 15);
  DrawFx = 1284;
  Bkgrnd.Colors = {0xFFFFFFFFu, 0xFFFCFCFCu, 0xFFDEE5E6u, 0xFFE6EBECu};
  Font.SetColors(0xFFC56A31u);
}

void TGuiRadioButton::DeclareProperties() {
  TGuiFieldControl::DeclareProperties();
  SetTypeInfo("TGuiRadioButton", "This component represents a simple radio button");
  AddStdProperties({"bkgrnd", "font", "disabledfont"});
  AddField("Checked", pkBoolean, "Whether the radio button is checked or not", &Checked);
  AddField("Caption", pkText, "The caption for this radio button", &Caption);
  AddField("TextAdjust", pkInteger, "The vertical adjustment of visible caption", &TextAdjust);
  AddField("BorderColor", pkColor, "The color of radio button's outer border", &BorderColor);
  AddField("CheckColor", pkColor, "The color of inner circle for checked state", &CheckColor);
  AddField("OverColor", pkColor, "The color of inner circle for pressed button", &OverColor);
  AddField("HorizSpace", pkInteger, "The horizontal space between outer circe and caption text", &HorizSpace);
  AddField("GroupIndex", pkInteger, "The group to which this button belongs", &GroupIndex);
}

void TGuiRadioButton::DoDraw() {
  TCanvas* canvas = Canvas();
  const TRect r = ScreenRect();
  // The radius comes from the height: at height 15, b is 6 and the centre sits at Left + 7, Top +
  // 7. The checked dot has radius b / 3 in integer division, so 2.
  const int b = (r.Height() - 2) / 2;
  const TPoint2 centre{float(r.Left + b + 1), float(r.Top + b + 1)};
  if (Bkgrnd.Visible) canvas->FillDisc(centre, float(b), Bkgrnd.Color(0), DrawFx);
  canvas->Ring(centre, float(b), BorderColor, DrawFx);
  if (Checked) canvas->FillDisc(centre, float(b / 3), CheckColor, DrawFx);
  // The caption starts a full height past Left, which clears the circle's diameter plus a margin,
  // and then HorizSpace.
  DrawLine(*this, ActiveFont(), Caption, float(r.Left + r.Height() + HorizSpace), r, TextAdjust);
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
  ScrollButton.Colors = {0xFFFFFFFFu, 0xFFFCFCFCu, 0xFFE6EBECu, 0xFFDEE5E6u};
  ScrollPressed.Colors = {0xFFDEE5E6u, 0xFFE6EBECu, 0xFFFFFFFFu, 0xFFFCFCFCu};
  ScrollFill.SetColor(0xFFEBBCB3u);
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
  AddField("ScrollButton", pkFill, "The fill-style of scrollbar's buttons", &ScrollButton);
  AddField("ScrollFill", pkFill, "The fill-style of scrollbar's scrolling area", &ScrollFill);
  AddField("ScrollPressed", pkFill, "The fill-style scrollbar's pressed buttons", &ScrollPressed);
  AddField("ScrollArrow", pkColor, "The color of scrollbar's arrows", &ScrollArrow);
}

// The rows that fit, from the first item; a zero item size shows none.
void TGuiListBox::DoDraw() {
  const TGuiContext* context = Context();
  TCanvas* canvas = context->Canvas;
  const TRect r = ScreenRect();
  if (Bkgrnd.Visible) canvas->FillRect(r, Bkgrnd.AsColor4(), DrawFx);
  // The border is drawn only when BorderColor has non-zero alpha, so a fully transparent colour
  // hides it.
  if (ColorA(BorderColor) != 0) canvas->FrameRect(r, TColor4::Solid(BorderColor), DrawFx);
  if (ItemSize <= 0) return;
  // Rows are laid from item 0 with one pixel of margin top and bottom. At height 150 and ItemSize
  // 20, (150 - 2) / 20 gives 7 rows, or fewer if there are fewer items. Items past the last row
  // are not drawn, and an ItemIndex among them highlights nothing.
  const int rows = std::min((r.Height() - 2) / ItemSize, int(Items.size()));
  for (int i = 0; i < rows; ++i) {
    const TRect row{r.Left + 1, r.Top + 1 + i * ItemSize, r.Right - 1, r.Top + 1 + (i + 1) * ItemSize};
    const bool selected = i == ItemIndex;
    // A disabled box shows no highlight and draws every row in DisabledFont; otherwise the
    // selected row gets the Indexed fill and IndexedFont.
    if (selected && Enabled()) canvas->FillRect(row, Indexed.AsColor4(), DrawFx);
    const TGuiFont& font = !Enabled() ? DisabledFont : selected ? IndexedFont : Font;
    const std::string& text = Items[size_t(i)];
    const int w = Round(font.TextWidth(context, text));
    // Each item is centred horizontally in its row by its rounded width.
    DrawLine(*this, font, text, float(row.Left + (row.Width() - w) / 2), row, TextAdjust);
  }
}

}  // namespace pd
