#include "gui/gui_button.h"

#include <cmath>

#include "platform/canvas.h"
#include "platform/image_store.h"

namespace pd {
namespace {
enum : uint32_t {
  piOutFill = GuiOwnIdBase, piCaption, piImageIndex, piNormalGlyph, piDisabledGlyph, piClickedGlyph,
  piGlyphSpacer, piGlyphWidth, piGlyphHeight, piGlyphPosition,
};
}  // namespace

TGuiButton::TGuiButton(TGuiControl* parent) : TGuiControl(parent) {
  SetBoundsPart(2, 90);
  SetBoundsPart(3, 24);
  Font.SetColors(0xFFC65D21u);
  DisabledFont.SetColors(0xFF5F6B70u);
}

void TGuiButton::DeclareProperties() {
  TGuiControl::DeclareProperties();
  SetTypeInfo("TGuiButton", "This component is a clickable button.");
  AddStdProperty("bkgrnd");
  AddStdProperty("border");
  AddStdProperty("font");
  AddStdProperty("disabledfont");
  AddProperty("OutFill", pkFill, "The fill style of outer border", piOutFill);
  AddProperty("Caption", pkText, "The caption of the button", piCaption);
  AddProperty("ImageIndex", pkInteger, "The index of glyph image", piImageIndex);
  AddProperty("NormalGlyph", pkInteger, "The number of sub-image for normal state", piNormalGlyph);
  AddProperty("DisabledGlyph", pkInteger, "The sub-image number for disabled state", piDisabledGlyph);
  AddProperty("ClickedGlyph", pkInteger, "The sub-image number for clicked glyph", piClickedGlyph);
  AddProperty("GlyphSpacer", pkInteger, "The space between glyph and the text", piGlyphSpacer);
  AddProperty("GlyphWidth", pkInteger, "The width of button glyph", piGlyphWidth);
  AddProperty("GlyphHeight", pkInteger, "The height of button glyph", piGlyphHeight);
  AddProperty("GlyphPosition", pkGlyphPos, "The position of the glyph in relation to text", piGlyphPosition);
}

namespace {
int32_t* IntField(TGuiButton& b, uint32_t id) {
  switch (id) {
    case piImageIndex: return &b.ImageIndex;
    case piNormalGlyph: return &b.NormalGlyph;
    case piDisabledGlyph: return &b.DisabledGlyph;
    case piClickedGlyph: return &b.ClickedGlyph;
    case piGlyphSpacer: return &b.GlyphSpacer;
    case piGlyphWidth: return &b.GlyphWidth;
    case piGlyphHeight: return &b.GlyphHeight;
    case piGlyphPosition: return &b.GlyphPosition;
    default: return nullptr;
  }
}
}  // namespace

void TGuiButton::GetValue(uint32_t id, TGuiValue& value) const {
  if (id == piCaption) {
    value = Caption;
  } else if (const int32_t* field = IntField(const_cast<TGuiButton&>(*this), id)) {
    value = int64_t(*field);
  } else {
    TGuiControl::GetValue(id, value);
  }
}

bool TGuiButton::SetValue(uint32_t id, const TGuiValue& value) {
  if (id == piCaption) {
    Caption = ValueToText(value);
    return true;
  }
  if (int32_t* field = IntField(*this, id)) return ValueToInt32(value, *field);
  return TGuiControl::SetValue(id, value);
}

TGuiFill* TGuiButton::GetFill(uint32_t id) { return id == piOutFill ? &OutFill : TGuiControl::GetFill(id); }

// A press captures the mouse, so the release always comes back here and Pressed never sticks.
void TGuiButton::DoMouse(TPoint2, uint8_t event, uint8_t button, uint8_t) {
  if (button != 0) return;
  if (event == meDown) Pressed = true;
  else if (event == meUp) Pressed = false;
}

void TGuiButton::DoDraw() {
  const TGuiContext* context = Context();
  const TGuiFont& font = ActiveFont();
  if (!font.Prepare(context)) return;
  const TRect r = ScreenRect();
  const int w = int(std::ceil(font.TextWidth(context, Caption)));
  const int h = int(std::ceil(font.TextHeight(context, Caption)));
  int x = (r.Left + r.Right - w) / 2;
  int y = (r.Top + r.Bottom - h) / 2;
  if (Pressed) ++x, ++y;
  const uint32_t fx = DrawFx == 1 ? 1284 : DrawFx;
  if (context->Images && ImageIndex >= 0 && ImageIndex < context->Images->Count()) {
    if (const TImage* image = context->Images->At(ImageIndex))
      context->Canvas->DrawStretch(*image, CurrentGlyph(),
                                   TRectF{float(r.Left), float(r.Top), float(r.Right), float(r.Bottom)},
                                   TColor4::Solid(ColorWhite), fx);
  }
  font.DrawText(context, Caption, float(x), float(y), fx);
}

}  // namespace pd
