/*
 * A clickable button that stretches one sub-image of a context image, chosen by CurrentGlyph, over
 * its whole screen rectangle and centres its caption on top. Pressing and releasing the left
 * button sets and clears Pressed. Pressed selects the clicked glyph and shifts the caption one
 * pixel down and right. Both the image and the caption are drawn with the control's DrawFx.
 */
#include "gui/gui_button.h"

#include <cmath>

#include "platform/canvas.h"
#include "platform/image_store.h"

namespace pd {

// The base constructor has already attached the button to its parent. Width 90 and height 24 go
// through SetBoundsPart, so BoundsChanging sees them.
TGuiButton::TGuiButton(TGuiControl* parent) : TGuiFieldControl(parent) {
  SetBoundsPart(2, 90);
  SetBoundsPart(3, 24);
  Font.SetColors(0xFFC65D21u);
  DisabledFont.SetColors(0xFF5F6B70u);
}

void TGuiButton::DeclareProperties() {
  TGuiFieldControl::DeclareProperties();
  SetTypeInfo("TGuiButton", "This component is a clickable button.");
  AddStdProperties({"bkgrnd", "border", "font", "disabledfont"});
  AddField("OutFill", pkFill, "The fill style of outer border", &OutFill);
  AddField("Caption", pkText, "The caption of the button", &Caption);
  AddField("ImageIndex", pkInteger, "The index of glyph image", &ImageIndex);
  AddField("NormalGlyph", pkInteger, "The number of sub-image for normal state", &NormalGlyph);
  AddField("DisabledGlyph", pkInteger, "The sub-image number for disabled state", &DisabledGlyph);
  AddField("ClickedGlyph", pkInteger, "The sub-image number for clicked glyph", &ClickedGlyph);
  AddField("GlyphSpacer", pkInteger, "The space between glyph and the text", &GlyphSpacer);
  AddField("GlyphWidth", pkInteger, "The width of button glyph", &GlyphWidth);
  AddField("GlyphHeight", pkInteger, "The height of button glyph", &GlyphHeight);
  AddField("GlyphPosition", pkGlyphPos, "The position of the glyph in relation to text", &GlyphPosition);
}

// A press captures the mouse, so the release always comes back here and Pressed never sticks.
void TGuiButton::DoMouse(TPoint2, uint8_t event, uint8_t button, uint8_t) {
  // Only button 0 presses the button; events from other buttons leave Pressed as it is.
  if (button != 0) return;
  if (event == meDown) Pressed = true;
  else if (event == meUp) Pressed = false;
}

void TGuiButton::DoDraw() {
  const TGuiContext* context = Context();
  const TGuiFont& font = ActiveFont();
  if (!font.Prepare(context)) return;
  const TRect r = ScreenRect();
  // The caption size is rounded up to whole pixels so the centring below works in integers.
  const int w = int(std::ceil(font.TextWidth(context, Caption)));
  const int h = int(std::ceil(font.TextHeight(context, Caption)));
  // Centring example: with Left 10, Right 100 and a caption 40 wide, x = (110 - 40) / 2 = 35, so
  // the text spans 35 to 75 around the middle, 55.
  int x = (r.Left + r.Right - w) / 2;
  int y = (r.Top + r.Bottom - h) / 2;
  if (Pressed) ++x, ++y;
  // A DrawFx of 1 is replaced by effect 1284 for both the image and the caption; any other value
  // passes through unchanged.
  const uint32_t fx = DrawFx == 1 ? 1284 : DrawFx;
  // The image is drawn only when the context has an image store and ImageIndex is in range. A
  // negative index, which is the default, draws the caption alone.
  if (context->Images && ImageIndex >= 0 && ImageIndex < context->Images->Count()) {
    if (const TImage* image = context->Images->At(ImageIndex))
      context->Canvas->DrawStretch(*image, CurrentGlyph(),
                                   TRectF{float(r.Left), float(r.Top), float(r.Right), float(r.Bottom)},
                                   TColor4::Solid(ColorWhite), fx);
  }
  // Drawn after the glyph, so the caption lies over it.
  font.DrawText(context, Caption, float(x), float(y), fx);
}

}  // namespace pd
