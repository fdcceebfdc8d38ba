/*
 * Implements the check box and the radio button, which share two helpers. A left press inside
 * marks the control Down, and the following release inside toggles the check box or checks the
 * radio button; space does the same from the keyboard. Writes to the Checked property are routed
 * through SetChecked, so OnChange fires and a radio button clears the other buttons of its
 * GroupIndex under the same parent. Both draw their mark sized from the control's height, with the
 * caption to its right.
 */
#include "gui/gui_toggles.h"

#include <cmath>

#include "platform/canvas.h"
#include "platform/key_codes.h"

namespace pd {
namespace {
// Id of Checked, which SetCheckedValue handles itself.
constexpr uint32_t CheckedId = GuiOwnIdBase + 0;

bool Inside(const TRect& r, TPoint2 p) {
  return p.X >= float(r.Left) && p.X <= float(r.Right) && p.Y >= float(r.Top) && p.Y <= float(r.Bottom);
}

// A press inside sets down; the release clears it and reports whether it came inside too.
bool PressReleasedInside(const TGuiControl& c, bool& down, TPoint2 point, uint8_t event, uint8_t button) {
  // Other buttons neither press nor release, so Down is untouched by them.
  if (button != mbLeft) return false;
  if (event == meDown && Inside(c.ScreenRect(), point)) down = true;
  // A release outside still clears Down but returns false, so moving off before releasing cancels
  // the click.
  if (event != meUp || !down) return false;
  down = false;
  return Inside(c.ScreenRect(), point);
}

// The Checked property goes through SetChecked, so that writing it reports the change.
template <class T>
bool SetCheckedValue(T& control, uint32_t id, const TGuiValue& value) {
  // Every other id goes to the base field handling.
  if (id != CheckedId) return control.TGuiFieldControl::SetValue(id, value);
  bool flag = false;
  // A value that does not convert to a bool is refused and Checked stays.
  if (!ValueToBool(value, flag)) return false;
  control.SetChecked(flag);
  return true;
}

// The tick in a 7-by-7 square: three pixels tall in every column, down to column 2, then up.
constexpr int TickTop[7] = {2, 3, 4, 3, 2, 1, 0};
}  // namespace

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

void TGuiCheckBox::SetChecked(bool value) {
  if (value == Checked) return;
  Checked = value;
  if (OnChange) OnChange(this);
}

bool TGuiCheckBox::SetValue(uint32_t id, const TGuiValue& value) { return SetCheckedValue(*this, id, value); }

void TGuiCheckBox::DoMouse(TPoint2 point, uint8_t event, uint8_t button, uint8_t) {
  if (PressReleasedInside(*this, Down, point, event, button)) SetChecked(!Checked);
}

void TGuiCheckBox::DoKey(uint8_t key, uint8_t event, uint8_t) {
  if (event == keDown && key == vkSpace) SetChecked(!Checked);
}

void TGuiCheckBox::DoDraw() {
  const TGuiContext* context = Context();
  TCanvas* canvas = context->Canvas;
  const TRect r = ScreenRect();
  // The 13 px box is centred vertically and inset by the same b from the left: height 15 gives b
  // 1.
  const int b = (r.Height() - 13) / 2;
  const TRect box{r.Left + b, r.Top + b, r.Left + b + 13, r.Top + b + 13};
  canvas->FillRect(box, Down ? Bkgrnd.Reversed() : Bkgrnd.AsColor4(), DrawFx);
  if (Border.Visible) canvas->FrameRect(box, Border.AsColor4(), DrawFx);
  if (Checked)
    for (int x = 0; x < 7; ++x) {
      // Each column is 1 px wide and 3 tall, starting 3 px inside the box.
      const int left = box.Left + 3 + x, top = box.Top + 3 + TickTop[x];
      canvas->FillRect({left, top, left + 1, top + 3}, TColor4::Solid(CheckColor), DrawFx);
    }
  if (Down && Selected.Visible) {
    // Effect 1 is swapped for 1284 on the pressed frames only; other effects pass as they are.
    const uint32_t fx = DrawFx == 1 ? 1284 : DrawFx;
    canvas->FrameRect({box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1}, Selected.AsColor4(), fx);
    canvas->FrameRect({box.Left + 2, box.Top + 2, box.Right - 2, box.Bottom - 2}, Selected.AsColor4(), fx);
  }
  const TGuiFont& font = ActiveFont();
  const float h = font.TextHeight(context, Caption);
  // The caption starts 2 px after the box's right edge (b + 13), plus HorizSpace, and is centred
  // vertically with rounding before TextAdjust.
  font.DrawText(context, Caption, float(r.Left + b + HorizSpace + 15),
                float(int(std::nearbyint((float(r.Top + r.Bottom) - h) / 2)) + TextAdjust));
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

// Stores without touching the group, so clearing a sibling cannot recurse into its own group
// search.
void TGuiRadioButton::StoreChecked(bool value) {
  if (value == Checked) return;
  Checked = value;
  if (OnChange) OnChange(this);
}

void TGuiRadioButton::SetChecked(bool value) {
  // Only a check clears the group: siblings are the parent's direct children with the same
  // GroupIndex, each reporting its own OnChange before this button does; unchecking changes this
  // button alone.
  if (value)
    if (TGuiControl* parent = Parent())
      for (int i = 0; i < parent->ChildCount(); ++i)
        if (auto* other = dynamic_cast<TGuiRadioButton*>(parent->Child(i));
            other && other != this && other->GroupIndex == GroupIndex)
          other->StoreChecked(false);
  StoreChecked(value);
}

bool TGuiRadioButton::SetValue(uint32_t id, const TGuiValue& value) { return SetCheckedValue(*this, id, value); }

// A click checks; it never unchecks.
void TGuiRadioButton::DoMouse(TPoint2 point, uint8_t event, uint8_t button, uint8_t) {
  if (PressReleasedInside(*this, Down, point, event, button)) SetChecked(true);
}

void TGuiRadioButton::DoKey(uint8_t key, uint8_t event, uint8_t) {
  if (event == keDown && key == vkSpace) SetChecked(true);
}

void TGuiRadioButton::DoDraw() {
  const TGuiContext* context = Context();
  TCanvas* canvas = context->Canvas;
  const TRect r = ScreenRect();
  // Height 15 gives b 6: radius 6 around (Left + 7, Top + 7).
  const int b = (r.Height() - 2) / 2;
  const float radius = float(b);
  const TPoint2 centre{float(r.Left + b + 1), float(r.Top + b + 1)};
  if (Bkgrnd.Visible) canvas->FillDisc(centre, radius, Down ? Bkgrnd.Color(3) : Bkgrnd.Color(0), DrawFx);
  canvas->Ring(centre, radius, BorderColor, DrawFx);
  // A second ring 0.15 px inside thickens the outline.
  canvas->Ring(centre, radius - 0.15f, BorderColor, DrawFx);
  // Pressed but unchecked: four rings from 0.8 of the radius inward, 4.8 to 3.3 px at radius 6.
  if (Down && !Checked)
    for (float inset : {0.0f, 0.5f, 1.0f, 1.5f}) canvas->Ring(centre, 0.8f * radius - inset, OverColor, DrawFx);
  if (Checked) {
    // b / 3 is integer division, so radius 6 gives a dot of 2.
    canvas->FillDisc(centre, float(b / 3), CheckColor, DrawFx);
    canvas->Ring(centre, float(b / 3), CheckColor, DrawFx);
  }
  const TGuiFont& font = ActiveFont();
  const float h = font.TextHeight(context, Caption);
  // The caption starts one control height from the left, plus HorizSpace.
  font.DrawText(context, Caption, float(r.Left + r.Height() + HorizSpace),
                float(r.Top + int(std::nearbyint((float(r.Height()) - h) / 2)) + TextAdjust));
}

}  // namespace pd
