#pragma once
#include <cstdint>
#include <vector>

#include "platform/canvas.h"
#include "platform/image.h"

namespace pd {

// The render device: textures, the frame's begin/end and present, windowed or full screen.
class TRenderDevice {
 public:
  virtual ~TRenderDevice() = default;
  // Makes a texture from straight (not premultiplied) ARGB pixels, row by row. 0 on failure.
  virtual TTextureId CreateTexture(int width, int height, const uint32_t* argb) = 0;
  virtual void DestroyTexture(TTextureId texture) = 0;
  virtual TCanvas& Canvas() = 0;
  virtual void Clear(TColor color) = 0;
  virtual void BeginScene() = 0;
  virtual void EndScene() = 0;
  // Shows the frame; handles a lost device as far as the backend needs. False when it could not.
  virtual bool Present() = 0;
  virtual bool Windowed() const = 0;
  virtual void SetWindowed(bool windowed) = 0;
  // The last presented picture as ARGB rows (the developer harness saves it). False if unknown.
  virtual bool ReadFrame(std::vector<uint32_t>& argb, int& width, int& height) {
    (void)argb, (void)width, (void)height;
    return false;
  }
};

}  // namespace pd
