#include "platform/image_store.h"

#include "platform/game_error.h"
#include "platform/text_util.h"

namespace pd {

int TImageStore::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < Items.size(); ++i)
    if (EqualsIgnoreCase(Items[i].Image->Name, name)) return int(i);
  return -1;
}

const TImage* TImageStore::Find(std::string_view name) const { return At(IndexOf(name)); }

const TImage* TImageStore::At(int index) const {
  if (index < 0 || index >= Count() || !Ready(size_t(index))) return nullptr;
  return Items[size_t(index)].Image.get();
}

const TImage& TImageStore::Get(std::string_view name) const {
  const int index = IndexOf(name);
  if (const TImage* image = At(index)) return *image;
  if (index >= 0)
    throw TGameError("Image \"" + std::string(name) + "\" cannot be read: " + Items[size_t(index)].Error);
  throw TGameError("Image \"" + std::string(name) + "\" not found in the archives");
}

const TImage& TImageStore::Add(TImage image) {
  Items.push_back({std::make_unique<TImage>(std::move(image)), nullptr, {}});
  return *Items.back().Image;
}

void TImageStore::AddDeferred(std::string name, TImageLoader load) {
  auto image = std::make_unique<TImage>();
  image->Name = std::move(name);
  Items.push_back({std::move(image), std::move(load), {}});
  ++Deferred;
}

int TImageStore::DeferredCount() const { return Deferred; }

bool TImageStore::Ready(size_t index) const {
  TEntry& entry = Items[index];
  if (!entry.Load) return entry.Error.empty();
  // Taken out first: a loader is tried once, and a failure stays a failure.
  TImageLoader load = std::move(entry.Load);
  entry.Load = nullptr;
  --Deferred;
  std::string error;
  TImage& image = *entry.Image;
  if (load(image, error)) return true;
  entry.Error = error.empty() ? "unreadable" : error;
  return false;
}

bool TImageStore::LoadDeferred(const std::function<bool()>& more, std::string* error) {
  for (size_t i = 0; i < Items.size() && Deferred > 0; ++i) {
    if (!Items[i].Load) continue;
    if (!more()) return true;
    if (!Ready(i)) {
      if (error) *error = Items[i].Error;
      return false;
    }
  }
  return true;
}

void TImageStore::Clear() {
  if (Device)
    for (auto& entry : Items)
      if (entry.Image->Texture) Device->DestroyTexture(entry.Image->Texture);
  Items.clear();
  Deferred = 0;
}

}  // namespace pd
