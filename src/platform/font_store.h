#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/font.h"
#include "platform/render_device.h"

namespace pd {

// The named bitmap-font store. Names are found ignoring letter case; indices follow load order.
class TFontStore {
 public:
  explicit TFontStore(TRenderDevice* device = nullptr) : Device(device) {}
  ~TFontStore() { Clear(); }
  TFontStore(const TFontStore&) = delete;
  TFontStore& operator=(const TFontStore&) = delete;

  void SetDevice(TRenderDevice* device) { Device = device; }
  TRenderDevice* RenderDevice() const { return Device; }
  int Count() const { return int(Items.size()); }
  int IndexOf(std::string_view name) const;
  TFont* Find(std::string_view name) const;
  TFont* At(int index) const;
  // The font of that name; raises TGameError when the store has none.
  TFont& Get(std::string_view name) const;
  TFont& Add(TFont font);
  void Clear();

 private:
  TRenderDevice* Device;
  std::vector<std::unique_ptr<TFont>> Items;
};

}  // namespace pd
