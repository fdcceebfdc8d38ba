#pragma once
// The input controls the screens lay out: edit boxes, check boxes, radio buttons and list
// boxes. They hold their properties and draw their frames and texts; typing, key capture,
// checking and list selection belong to the screens that use them.
#include "gui/gui_field_control.h"

namespace pd {

class TGuiEdit : public TGuiFieldControl {
 public:
  explicit TGuiEdit(TGuiControl* parent);
  std::string Text;
  bool ReadOnly = false;
  int32_t TextAdjust = 0, BlinkTicks = 20, MaxLength = 0, TabOrder = 0;
  TGuiFill SelectorFill;

 protected:
  void DeclareProperties() override;
  void DoDraw() override;
};

class TGuiCheckBox : public TGuiFieldControl {
 public:
  explicit TGuiCheckBox(TGuiControl* parent);
  bool Checked = true;
  std::string Caption = "TGuiCheckBox";
  int32_t TextAdjust = 0, HorizSpace = 0;
  TColor CheckColor = 0xFFBD4F62u;

 protected:
  void DeclareProperties() override;
  void DoDraw() override;
};

class TGuiRadioButton : public TGuiFieldControl {
 public:
  explicit TGuiRadioButton(TGuiControl* parent);
  bool Checked = false;
  std::string Caption = "TGuiRadioButton";
  int32_t TextAdjust = 0, HorizSpace = 2, GroupIndex = 0;
  TColor BorderColor = 0xFFB99D7Fu, CheckColor = 0xFFD82F3Au, OverColor = 0x80FC97B2u;

 protected:
  void DeclareProperties() override;
  void DoDraw() override;
};

class TGuiListBox : public TGuiFieldControl {
 public:
  explicit TGuiListBox(TGuiControl* parent);
  std::vector<std::string> Items{"Item 1", "Item 2", "Item 3"};
  int32_t ItemSize = 18, ItemIndex = -1, TextAdjust = 0;
  TGuiFill Indexed, ScrollButton, ScrollFill, ScrollPressed;
  TGuiFont IndexedFont;
  TColor BorderColor = 0xFFB99D7Fu, ScrollArrow = 0xFFC56A31u;

 protected:
  void DeclareProperties() override;
  void DoDraw() override;
};

}  // namespace pd
