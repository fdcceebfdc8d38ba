#pragma once
#include "gui/gui_field_control.h"

namespace pd {

// An image button: one pattern of an image chosen by its state, the caption centred over it.
class TGuiButton : public TGuiFieldControl {
 public:
  explicit TGuiButton(TGuiControl* parent);

  TGuiFill OutFill;
  std::string Caption = "Button1";
  bool Pressed = false;
  int32_t ImageIndex = -1;
  int32_t NormalGlyph = 0;
  int32_t DisabledGlyph = 1;  // shown while the mouse is over the button
  int32_t ClickedGlyph = 0;
  int32_t GlyphSpacer = 4, GlyphWidth = 18, GlyphHeight = 18, GlyphPosition = 0;

  // The pattern the button shows now.
  int32_t CurrentGlyph() const { return Pressed ? ClickedGlyph : MouseOver ? DisabledGlyph : NormalGlyph; }

 protected:
  void DeclareProperties() override;
  void DoMouse(TPoint2 point, uint8_t event, uint8_t button, uint8_t shift) override;
  void DoDraw() override;
  // A button disabled while held gets no release, so it lets go here.
  void DoDisable() override { Pressed = false; }
};

}  // namespace pd
