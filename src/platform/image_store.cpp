#include "platform/image_store.h"

#include "platform/game_error.h"
#include "platform/text_util.h"

namespace pd {

int TImageStore::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < Items.size(); ++i)
    if (EqualsIgnoreCase(Items[i]->Name, name)) return int(i);
  return -1;
}

const TImage* TImageStore::Find(std::string_view name) const {
  int i = IndexOf(name);
  return i < 0 ? nullptr : Items[size_t(i)].get();
}

const TImage* TImageStore::At(int index) const {
  return index >= 0 && index < Count() ? Items[size_t(index)].get() : nullptr;
}

const TImage& TImageStore::Get(std::string_view name) const {
  if (const TImage* image = Find(name)) return *image;
  throw TGameError("Image \"" + std::string(name) + "\" not found in the archives");
}

const TImage& TImageStore::Add(TImage image) {
  Items.push_back(std::make_unique<TImage>(std::move(image)));
  return *Items.back();
}

void TImageStore::Clear() {
  if (Device)
    for (auto& image : Items)
      if (image->Texture) Device->DestroyTexture(image->Texture);
  Items.clear();
}

}  // namespace pd
