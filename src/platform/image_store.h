#pragma once
#include <memory>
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
  // Releases every texture.
  void Clear();

 private:
  TRenderDevice* Device;
  std::vector<std::unique_ptr<TImage>> Items;  // stable addresses for holders of a TImage&
};

}  // namespace pd
