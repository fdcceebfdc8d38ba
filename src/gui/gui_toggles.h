#pragma once
// The two-state controls: the check box and the radio button (one checked per group).
#include "gui/gui_field_control.h"

namespace pd {

class TGuiCheckBox : public TGuiFieldControl {
 public:
  explicit TGuiCheckBox(TGuiControl* parent);
  bool Checked = true;
  std::string Caption = "TGuiCheckBox";
  int32_t TextAdjust = 0, HorizSpace = 0;
  TColor CheckColor = 0xFFBD4F62u;
  bool Down = false;  // pressed and not yet released
  TGuiNotify OnChange;

  // OnChange when the value changes.
  void SetChecked(bool value);
  bool SetValue(uint32_t id, const TGuiValue& value) override;

 protected:
  void DeclareProperties() override;
  void DoDraw() override;
  void DoMouse(TPoint2 point, uint8_t event, uint8_t button, uint8_t shift) override;
  void DoKey(uint8_t key, uint8_t event, uint8_t shift) override;
};

class TGuiRadioButton : public TGuiFieldControl {
 public:
  explicit TGuiRadioButton(TGuiControl* parent);
  bool Checked = false;
  std::string Caption = "TGuiRadioButton";
  int32_t TextAdjust = 0, HorizSpace = 2, GroupIndex = 0;
  TColor BorderColor = 0xFFB99D7Fu, CheckColor = 0xFFD82F3Au, OverColor = 0x80FC97B2u;
  bool Down = false;
  TGuiNotify OnChange;

  // Checking one unchecks the others of its parent with the same GroupIndex; OnChange on
  // every button whose value changed.
  void SetChecked(bool value);
  bool SetValue(uint32_t id, const TGuiValue& value) override;

 protected:
  void DeclareProperties() override;
  void DoDraw() override;
  void DoMouse(TPoint2 point, uint8_t event, uint8_t button, uint8_t shift) override;
  void DoKey(uint8_t key, uint8_t event, uint8_t shift) override;

 private:
  void StoreChecked(bool value);
};

}  // namespace pd
