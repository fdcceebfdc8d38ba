/*
 * Holds fonts each behind its own pointer, so a reference from Add or Get stays valid while more
 * are added. Lookups scan in load order ignoring case and take the first match.
 */
#include "platform/font_store.h"

#include "platform/game_error.h"
#include "platform/text_util.h"

namespace pd {

int TFontStore::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < Items.size(); ++i)
    if (EqualsIgnoreCase(Items[i]->Name, name)) return int(i);
  return -1;
}

TFont* TFontStore::Find(std::string_view name) const {
  int i = IndexOf(name);
  return i < 0 ? nullptr : Items[size_t(i)].get();
}

TFont* TFontStore::At(int index) const {
  return index >= 0 && index < Count() ? Items[size_t(index)].get() : nullptr;
}

TFont& TFontStore::Get(std::string_view name) const {
  if (TFont* font = Find(name)) return *font;
  throw TGameError("Font \"" + std::string(name) + "\" not found in the archives");
}

TFont& TFontStore::Add(TFont font) {
  Items.push_back(std::make_unique<TFont>(std::move(font)));
  return *Items.back();
}

void TFontStore::Clear() {
  // Textures go back to the device only when one is set; without one, only the entries are
  // dropped.
  if (Device)
    for (auto& font : Items)
      if (font->Atlas.Texture) Device->DestroyTexture(font->Atlas.Texture);
  Items.clear();
}

}  // namespace pd
