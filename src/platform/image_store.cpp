/*
 * Keeps named pictures that are either loaded at once or held behind a loader that runs on first
 * lookup. At, Find and Get go through Ready, which loads a deferred entry into its own image and
 * keeps it; a failure is recorded and never retried. CheckDeferred runs the pending loaders into
 * throwaway images so broken pictures show up early. Release drops a loaded texture so that the
 * next lookup loads it again.
 */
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
  // The name exists but its entry could not be loaded, so the stored reason is given.
  if (index >= 0)
    throw TGameError("Image \"" + std::string(name) + "\" cannot be read: " + Items[size_t(index)].Error);
  throw TGameError("Image \"" + std::string(name) + "\" not found in the archives");
}

const TImage& TImageStore::Add(TImage image) {
  Items.push_back({std::make_unique<TImage>(std::move(image)), nullptr, true, true, {}});
  return *Items.back().Image;
}

void TImageStore::AddDeferred(std::string name, TImageLoader load) {
  auto image = std::make_unique<TImage>();
  image->Name = std::move(name);
  Items.push_back({std::move(image), std::move(load), false, false, {}});
}

int TImageStore::UncheckedCount() const {
  int count = 0;
  // An entry that Ready has already tried counts as checked too.
  for (const TEntry& entry : Items) count += entry.Load && !entry.Checked;
  return count;
}

bool TImageStore::Unreadable() const {
  for (const TEntry& entry : Items)
    if (!entry.Error.empty()) return true;
  return false;
}

bool TImageStore::Held(std::string_view name) const {
  const int index = IndexOf(name);
  return index >= 0 && Items[size_t(index)].Held;
}

// A picture that failed once stays a failure: it is not tried again.
bool TImageStore::Ready(size_t index) const {
  TEntry& entry = Items[index];
  if (entry.Held) return true;
  if (!entry.Error.empty() || !entry.Load) return false;
  std::string error;
  entry.Checked = true;
  if (entry.Load(*entry.Image, true, error)) return entry.Held = true;
  entry.Error = error.empty() ? "unreadable" : error;
  return false;
}

bool TImageStore::CheckDeferred(const std::function<bool()>& more, std::string* error) {
  // A failure recorded earlier, by Ready or by a previous check, stops the check at once.
  for (const TEntry& entry : Items)
    if (!entry.Error.empty()) {
      if (error) *error = entry.Error;
      return false;
    }
  for (TEntry& entry : Items) {
    if (!entry.Load || entry.Checked) continue;
    // more is asked before each load. False ends this pass as a success and leaves the rest
    // unchecked for a later call.
    if (!more()) return true;
    entry.Checked = true;
    // The loader fills a scratch image, with false as its second argument, so the entry itself
    // stays unloaded.
    TImage scratch;
    scratch.Name = entry.Image->Name;
    std::string why;
    if (!entry.Load(scratch, false, why)) {
      entry.Error = why.empty() ? "unreadable" : why;
      if (error) *error = entry.Error;
      return false;
    }
  }
  return true;
}

void TImageStore::Release(std::string_view name) {
  const int index = IndexOf(name);
  if (index < 0) return;
  TEntry& entry = Items[size_t(index)];
  // Pictures added ready have no loader to bring them back, so they are never released.
  if (!entry.Load || !entry.Held) return;
  if (Device && entry.Image->Texture) Device->DestroyTexture(entry.Image->Texture);
  entry.Image->Texture = 0;
  entry.Held = false;
}

void TImageStore::Clear() {
  if (Device)
    for (auto& entry : Items)
      if (entry.Image->Texture) Device->DestroyTexture(entry.Image->Texture);
  Items.clear();
}

}  // namespace pd
