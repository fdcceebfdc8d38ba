#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image.h"
#include "platform/render_device.h"

namespace pd {

// The named image store. Names are found ignoring letter case; indices follow load order.
class TImageStore {
 public:
  explicit TImageStore(TRenderDevice* device = nullptr) : Device(device) {}
  ~TImageStore() { Clear(); }
  TImageStore(const TImageStore&) = delete;
  TImageStore& operator=(const TImageStore&) = delete;

  void SetDevice(TRenderDevice* device) { Device = device; }
  TRenderDevice* RenderDevice() const { return Device; }
  int Count() const { return int(Items.size()); }
  int IndexOf(std::string_view name) const;
  const TImage* Find(std::string_view name) const;
  const TImage* At(int index) const;
  // The image of that name; raises TGameError when the store has none.
  const TImage& Get(std::string_view name) const;
  const TImage& Add(TImage image);

  // A picture read when it is first asked for, so start-up does not wait for pictures the
  // first screens never show. `load` fills in everything but the name, or says why it cannot.
  // Finding, getting or indexing a deferred picture loads it there and then; one that cannot
  // be read is not found (Get raises TGameError with the reason).
  using TImageLoader = std::function<bool(TImage& image, std::string& error)>;
  void AddDeferred(std::string name, TImageLoader load);
  int DeferredCount() const;
  // Loads deferred pictures in load order while `more` says so (asked before each one); false
  // with the reason when one cannot be read, so the caller can stop the game honestly.
  bool LoadDeferred(const std::function<bool()>& more, std::string* error = nullptr);

  // Releases every texture.
  void Clear();

 private:
  struct TEntry {
    std::unique_ptr<TImage> Image;  // stable address for holders of a TImage&
    TImageLoader Load;              // set while the picture waits to be read
    std::string Error;              // why it could not be read, once it was tried
  };
  // Reads a deferred picture; false when it cannot be read.
  bool Ready(size_t index) const;

  TRenderDevice* Device;
  mutable std::vector<TEntry> Items;
  mutable int Deferred = 0;
};

}  // namespace pd
