/*
 * Creates a control from the class name a screen file gives: IndexOf finds the name's position in
 * ClassNames, ignoring letter case and taking the first match, and CreateControl's cases follow
 * that order.
 */
#include "gui/gui_registry.h"

#include "gui/gui_button.h"
#include "gui/gui_inputs.h"
#include "gui/gui_label.h"
#include "gui/gui_panels.h"
#include "platform/text_util.h"

namespace pd {

int TGuiRegistry::IndexOf(std::string_view className) {
  for (size_t i = 0; i < std::size(ClassNames); ++i)
    if (EqualsIgnoreCase(ClassNames[i], className)) return int(i);
  return -1;
}

TGuiControl* TGuiRegistry::CreateControl(std::string_view className, TGuiControl* parent) {
  // Adding a class means appending its name to ClassNames and a case here at its index.
  switch (IndexOf(className)) {
    case 0: return MakeControl<TGuiForm>(parent);
    case 1: return MakeControl<TGuiEdit>(parent);
    case 2: return MakeControl<TGuiLabel>(parent);
    case 3: return MakeControl<TGuiListBox>(parent);
    case 4: return MakeControl<TGuiRadioButton>(parent);
    case 5: return MakeControl<TGuiCheckBox>(parent);
    case 6: case 9: return MakeControl<TGuiButton>(parent);  // a "button edit" is a button
    case 7: return MakeControl<TGuiGauge>(parent);
    case 8: return MakeControl<TGuiPaint>(parent);
    // A name outside the list, index -1, gives null.
    default: return nullptr;
  }
}

}  // namespace pd
