/*
 * Draws a form, a paint surface and a gauge, and lets a form be dragged by its caption. The form
 * fills its caption band in the focused or unfocused style and stretches a stored picture, tinted
 * by Bkgrnd, over the rest, all inside the shadow margin; AppendCovers reports that picture's
 * solid parts under narrower conditions. A press in the caption band starts a drag that sets the
 * form's left and top from the press point on each move. The paint surface hands its rect to
 * OnPaint between background and border, and the gauge fills a bar in proportion to Theta and can
 * write its value.
 */
#include "gui/gui_panels.h"

#include <cmath>

#include "platform/canvas.h"
#include "platform/image_parts.h"
#include "platform/image_store.h"

namespace pd {
namespace {
int Round(float v) { return int(std::nearbyint(v)); }
TRectF ToF(int left, int top, int width, int height) {
  return {float(left), float(top), float(left + width), float(top + height)};
}
}  // namespace

// ---- TGuiForm ----

TGuiForm::TGuiForm(TGuiControl* parent) : TGuiFieldControl(parent) {
  SetBoundsPart(2, 300);
  SetBoundsPart(3, 200);
  Bkgrnd.SetColor(0xFFF7DFD6u);
  Border.SetColor(0xFFFFFFFFu);
  CaptActive.Colors = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFF7D3C6u, 0xFFF7D3C6u};
  CaptUnactive.Colors = {0xFFE8DFDCu, 0xFFE8DFDCu, 0xFFE0C2B7u, 0xFFE0C2B7u};
  IconFill.SetColor(0xFFE59F79u);
  FontActive.SetColors(0xFFCE5D29u);
  FontUnactive.SetColors(0xFFB34624u);
}

void TGuiForm::DeclareProperties() {
  TGuiFieldControl::DeclareProperties();
  SetTypeInfo("TGuiForm", "TGuiForm represents a standard window.");
  AddStdProperties({"bkgrnd", "border"});
  AddField("Caption", pkText, "Windows' caption", &Caption);
  AddField("CaptSize", pkInteger, "The height of window's caption", &CaptSize);
  AddField("CaptAdjust", pkInteger, "The vertical adjustment of caption text", &CaptAdjust);
  AddField("CaptActive", pkFill, "The caption's fill style in focused window", &CaptActive);
  AddField("CaptUnactive", pkFill, "The caption's fill style in non-focused window", &CaptUnactive);
  AddField("FontActive", pkFont, "The caption's font style in focused window", &FontActive);
  AddField("FontUnactive", pkFont, "The caption's font style in non-focused window", &FontUnactive);
  AddField("IconFill", pkFill, "The fill style of simple window's icon", &IconFill);
  AddField("IconIndex", pkInteger, "The index of window's icon", &IconIndex);
  AddField("IconPattern", pkInteger, "The patern number of window's icon", &IconPattern);
  AddField("IconWidth", pkInteger, "The width of window's icon in pixels", &IconWidth);
  AddField("IconHeight", pkInteger, "The height of window's icon in pixels", &IconHeight);
  AddField("ImageIndex", pkInteger, "The image index of window's background", &ImageIndex);
  AddField("ImagePattern", pkInteger, "The pattern number of window's background image", &ImagePattern);
  AddField("ShadowSize", pkInteger, "The size of window's shadow (in pixels)", &ShadowSize);
  AddField("ShadowColor", pkColor, "The color of window's shadow", &ShadowColor);
}

void TGuiForm::SetFocus() {
  BringToFront();
  TGuiControl::SetFocus();
}

// The caption bar (when there is one) and the background picture tinted by Bkgrnd; the
// shadow trims the right and bottom edges.
void TGuiForm::DoDraw() {
  const TGuiContext* context = Context();
  const TRect r = ScreenRect();
  // ShadowSize is taken off the right and bottom, so at 300 by 200 with shadow 4 the form paints
  // 296 by 196.
  const int width = r.Width() - ShadowSize, height = r.Height() - ShadowSize;
  TRectF client = ToF(r.Left, r.Top, width, height);
  if (CaptSize > 0) {
    const TGuiFill& bar = IsFocused() ? CaptActive : CaptUnactive;
    if (bar.Visible) context->Canvas->FillRect({r.Left, r.Top, r.Left + width, r.Top + CaptSize}, bar.AsColor4(), DrawFx);
    // The picture starts on the caption's last line, one pixel up: CaptSize 20 at top 100 gives
    // top 119 and a height reduced by 19.
    client = ToF(r.Left, r.Top + CaptSize - 1, width, height - CaptSize + 1);
  }
  // ImageIndex -1 means no picture; an index the store has no image for draws nothing.
  if (ImageIndex != -1 && context->Images)
    if (const TImage* image = context->Images->At(ImageIndex))
      context->Canvas->DrawStretch(*image, ImagePattern, client, Bkgrnd.AsColor4(), DrawFx);
}

// Its background picture, where solid, under opaque tints and a blend that keeps it solid.
void TGuiForm::AppendCovers(std::vector<TRect>& out) const {
  const TGuiContext* context = Context();
  // With a caption, DoDraw stretches the picture into a shorter rect than the one used here, so no
  // covers are reported then.
  if (ImageIndex == -1 || !context || !context->Images || CaptSize > 0) return;
  // Only these two effects count; any other returns with nothing appended.
  if (DrawFx != 1 && DrawFx != 1284) return;
  // Each of the four tint colours must have alpha 0xFF in its top byte.
  for (TColor c : Bkgrnd.Colors)
    if ((c >> 24) != 0xFF) return;
  const TImage* image = context->Images->At(ImageIndex);
  if (!image) return;
  const TRect r = ScreenRect();
  pd::AppendCovers(*image, ToF(r.Left, r.Top, r.Width() - ShadowSize, r.Height() - ShadowSize), out);
}

void TGuiForm::DoMouse(TPoint2 point, uint8_t event, uint8_t button, uint8_t) {
  // Only a press with button 0 inside the caption band begins a drag, tested in local coordinates
  // against the full width, shadow included.
  if (event == meDown && button == 0 && !Dragging) {
    const TPoint2 local = ClientPoint(point);
    if (local.X >= 0 && local.X < float(Bounds.Width()) && local.Y >= 0 && local.Y < float(CaptSize)) {
      Dragging = true;
      DragStart = point;
      DragOrigin = Bounds;
    }
  } else if (event == meUp && button == 0) {
    // A release clears the drag wherever the pointer is; until then the form follows moves even
    // outside the caption.
    Dragging = false;
  } else if (event == meMove && Dragging) {
    // Moves are measured from the press, not from the last move, so rounding does not build up: a
    // pointer 13.6 px right and 5 px up from the press puts Left at origin + 14 and Top at origin
    // - 5.
    SetBoundsPart(0, DragOrigin.Left + Round(point.X - DragStart.X));
    SetBoundsPart(1, DragOrigin.Top + Round(point.Y - DragStart.Y));
  }
}

// ---- TGuiPaint ----

TGuiPaint::TGuiPaint(TGuiControl* parent) : TGuiFieldControl(parent) {
  SetBoundsPart(2, 120);
  SetBoundsPart(3, 120);
  Border.SetColor(0xFFB99D7Fu);
  Bkgrnd.SetColor(0xFFFFFFFFu);
}

void TGuiPaint::DeclareProperties() {
  TGuiFieldControl::DeclareProperties();
  SetTypeInfo("TGuiPaint", "This component can be used to paint on.");
  AddStdProperties({"bkgrnd", "border"});
}

void TGuiPaint::DoDraw() {
  TCanvas* canvas = Canvas();
  const TRect r = ScreenRect();
  if (Bkgrnd.Visible) canvas->FillRect(r, Bkgrnd.AsColor4(), DrawFx);
  // OnPaint runs after the background and before the border, so the frame stays on top of what it
  // paints.
  if (OnPaint) OnPaint(this, r);
  if (Border.Visible) canvas->FrameRect(r, Border.AsColor4(), DrawFx);
}

// ---- TGuiGauge ----

TGuiGauge::TGuiGauge(TGuiControl* parent) : TGuiFieldControl(parent) {
  SetBoundsPart(2, 120);
  SetBoundsPart(3, 20);
  Border.SetColor(0xFFB99D7Fu);
  Bkgrnd.Colors = {0xFFFFEAD5u, 0xFFFFEAD5u, 0xFFFFFFFFu, 0xFFFFFFFFu};
  Selected.Colors = {0xFFFFEEDDu, 0xFFFFEEDDu, 0xFFFFAE5Eu, 0xFFFFAE5Eu};
  Font.SetColors(0xFFC56A31u);
  DisabledFont.SetColors(0xFF5F6B70u);
}

void TGuiGauge::DeclareProperties() {
  TGuiFieldControl::DeclareProperties();
  SetTypeInfo("TGuiGauge", "This component is a simple progress bar");
  AddStdProperties({"bkgrnd", "border", "selected", "font", "disabledfont"});
  AddField("Caption", pkText, "The caption of gauge", &Caption);
  AddField("Theta", pkInteger, "The current position of gauge", &Theta);
  AddField("MinValue", pkInteger, "The minimal allowed value for the gauge", &MinValue);
  AddField("MaxValue", pkInteger, "The maximum allowed value for the gauge", &MaxValue);
  AddField("ShowText", pkBoolean, "The visible style of text selector", &ShowText);
  AddField("Alignment", pkAlignment, "The alignment of gauge's caption", &Alignment);
}

void TGuiGauge::SetTheta(int32_t value) {
  if (value == Theta) return;
  Theta = value;
  if (OnChange) OnChange(this);
}

void TGuiGauge::DoDraw() {
  const TGuiContext* context = Context();
  TCanvas* canvas = context->Canvas;
  const TRect r = ScreenRect();
  if (Bkgrnd.Visible) {
    canvas->FillRect(r, Bkgrnd.AsColor4(), DrawFx);
    canvas->FrameRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, Bkgrnd.Reversed(), DrawFx);
  }
  if (Selected.Visible && MaxValue != MinValue) {
    // 64-bit so the product cannot overflow: Theta 50 of 0..100 on width 120 gives 50 * 118 / 100
    // = 59, so the bar ends at Left + 60.
    const int64_t bar = (int64_t(Theta) - MinValue) * (r.Width() - 2) / (int64_t(MaxValue) - MinValue);
    if (bar > 0) {
      // The length is held to 1 << 20 before it goes back to int.
      const int right = r.Left + 1 + int(std::min<int64_t>(bar, 1 << 20));
      canvas->FillRect({r.Left + 1, r.Top, right, r.Bottom}, Selected.AsColor4(), DrawFx);
      // Edge lines at the bar's last and first columns take the Selected fill's colours 2 and 0.
      canvas->Line({float(right - 1), float(r.Top)}, {float(right - 1), float(r.Bottom)}, Selected.Color(2),
                   Selected.Color(2), DrawFx);
      canvas->Line({float(r.Left + 1), float(r.Top)}, {float(r.Left + 1), float(r.Bottom)}, Selected.Color(0),
                   Selected.Color(0), DrawFx);
    }
  }
  if (ShowText) {
    const TGuiFont& font = ActiveFont();
    // Example: Caption Gauge and Theta 50 give "Gauge: 50"; an empty caption leaves just "50".
    const std::string text = (Caption.empty() ? std::string() : Caption + ": ") + std::to_string(Theta);
    if (font.Prepare(context)) {
      const int w = Round(font.TextWidth(context, text)), h = Round(font.TextHeight(context, text));
      // Alignment 2 centres, 1 puts the text 5 px from the right, anything else 5 px from the
      // left.
      const int x = Alignment == 2 ? r.Left + (r.Width() - w) / 2 : Alignment == 1 ? r.Right - w - 5 : r.Left + 5;
      // Text is drawn with effect 1284 whatever DrawFx is.
      font.DrawText(context, text, float(x), float(r.Top + (r.Height() - h) / 2), 1284);
    }
  }
  if (Border.Visible) canvas->FrameRect(r, Border.AsColor4(), DrawFx);
}

}  // namespace pd
