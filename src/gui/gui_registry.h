#pragma once
#include <string_view>

#include "gui/gui_control.h"

namespace pd {

// The control classes the screen file may name, in registry order.
class TGuiRegistry {
 public:
  static constexpr std::string_view ClassNames[] = {
      "TGuiForm", "TGuiEdit", "TGuiLabel", "TGuiListBox", "TGuiRadioButton",
      "TGuiCheckBox", "TGuiButton", "TGuiGauge", "TGuiPaint", "TGuiButtonEdit"};

  // 0..9 in any letter case, -1 for a name not in the registry.
  static int IndexOf(std::string_view className);
  // A new control of that class; the parent owns it. Null for an unknown name.
  static TGuiControl* CreateControl(std::string_view className, TGuiControl* parent);
};

}  // namespace pd
