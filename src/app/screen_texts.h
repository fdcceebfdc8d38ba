#pragma once
// The texts the screen file gives the buttons and labels, kept with their source so that the
// screens can be shown in any language and switched to another at once.
#include <string>
#include <string_view>
#include <vector>

namespace pd {

class TGuiControl;
class TLanguages;

class TScreenTexts {
 public:
  // Remembers every Caption and Text of the tree but the edit boxes' (what the player typed).
  void Remember(TGuiControl& root);
  // Shows every remembered text in the language. A text the game has set since it was last
  // shown (a greeting with a name, a score, the story button's "Играть") is the game's to keep.
  void Show(const TLanguages& languages, std::string_view code);
  void Clear() { Entries.clear(); }

 private:
  struct TEntry {
    TGuiControl* Control;
    std::string_view Property;
    std::string Source;
    std::string Shown;
  };
  std::vector<TEntry> Entries;
};

}  // namespace pd
