/*
 * Records each non-empty Caption or Text of a control tree, edit boxes excepted, as its source and
 * shown text; Show writes each source's translation only where the control still shows the last
 * written text.
 */
#include "app/screen_texts.h"

#include <variant>

#include "gui/gui_control.h"
#include "screens/languages.h"

namespace pd {
namespace {

// False when the property is absent, cannot be read or holds no string.
bool TextOf(const TGuiControl& control, std::string_view property, std::string& out) {
  TGuiValue value;
  if (control.FindProperty(property) < 0 || !control.GetProperty(property, value)) return false;
  const auto* text = std::get_if<std::string>(&value);
  if (!text) return false;
  out = *text;
  return true;
}

void Walk(TGuiControl& control, std::vector<TGuiControl*>& out) {
  out.push_back(&control);
  for (int i = 0; i < control.ChildCount(); ++i)
    if (TGuiControl* child = control.Child(i)) Walk(*child, out);
}

}  // namespace

void TScreenTexts::Remember(TGuiControl& root) {
  // Earlier entries are dropped, so only the new tree's controls are kept.
  Entries.clear();
  std::vector<TGuiControl*> controls;
  Walk(root, controls);
  for (TGuiControl* control : controls) {
    if (control->TypeName() == "TGuiEdit") continue;
    for (std::string_view property : {std::string_view("Caption"), std::string_view("Text")}) {
      std::string text;
      if (TextOf(*control, property, text) && !text.empty()) Entries.push_back({control, property, text, text});
    }
  }
}

void TScreenTexts::Show(const TLanguages& languages, std::string_view code) {
  for (TEntry& entry : Entries) {
    std::string now;
    if (!TextOf(*entry.Control, entry.Property, now) || now != entry.Shown) continue;
    std::string text = languages.TranslateIn(code, entry.Source);
    // Nothing is written when the translation equals what is shown.
    if (text == now) continue;
    entry.Control->SetProperty(entry.Property, text);
    entry.Shown = std::move(text);
  }
}

}  // namespace pd
