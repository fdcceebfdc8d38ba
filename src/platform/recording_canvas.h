#pragma once
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/image_parts.h"
#include "platform/render_device.h"

namespace pd {

// A canvas that draws nothing and lists what was asked of it, for tests and benchmarks.
struct TDrawCall {
  enum TKind { dcImage, dcRegion, dcBatch, dcQuad, dcLine, dcDisc, dcRing, dcText } Kind;
  std::string Name;  // image or font name
  int Pattern = 0;   // pattern, or the quad count of a batch
  float X = 0, Y = 0;  // top-left corner (first corner) or centre
  TColor4 Colors;
  uint32_t Fx = 0;
  std::string Text;  // code page 1251
  uint8_t Mirror = 0;
};

class TRecordingCanvas : public TCanvas {
 public:
  std::vector<TDrawCall> Calls;
  bool Recording = true;  // benchmarks switch it off to measure the callers alone
  // Pixels the calls asked the renderer to fill, inside the clip rectangle: what a GPU (or a
  // software rasteriser) pays for a frame. Only counted while recording.
  double Filled = 0;

  void DrawRegion(const TImage& image, const TRectF& source, const TQuad& dest, const TColor4& colors,
                  uint32_t fx, uint8_t mirror) override;
  void DrawImage(const TImage& image, int pattern, const TQuad& dest, const TColor4& colors,
                 uint32_t fx, uint8_t mirror) override;
  void DrawBatch(const TImage& image, const TBatchQuad* quads, int count, uint32_t fx) override;
  void FillQuad(const TQuad& quad, const TColor4& colors, uint32_t fx) override;
  void Line(TPoint2 a, TPoint2 b, TColor colorA, TColor colorB, uint32_t fx) override;
  void FillDisc(TPoint2 center, float radius, TColor color, uint32_t fx) override;
  void Ring(TPoint2 center, float radius, TColor color, uint32_t fx) override;
  void DrawText(const TFont& font, std::string_view text, float x, float y, TColor top, TColor bottom,
                uint32_t fx) override;
  void SetClipRect(const TRect& clip) override { Clip = clip; }
  TRect ClipRect() const override { return Clip; }
  void SetAntialias(bool on) override { AntialiasOn = on; }
  bool Antialias() const override { return AntialiasOn; }

  // Names of the drawn images and fonts in order ("bg", "back", "menufont:Пауза" as 1251).
  std::vector<std::string> Names() const;

 private:
  void Add(TDrawCall call) {
    if (Recording) Calls.push_back(std::move(call));
  }
  void Fill(const TQuad& quad) {
    if (Recording) Filled += QuadAreaInside(quad, Clip);
  }
  TRect Clip{0, 0, 800, 600};
  bool AntialiasOn = false;
};

// A render device without a GPU: textures are numbers, frames are counted.
class TNullRenderDevice : public TRenderDevice {
 public:
  TRecordingCanvas Recorder;
  int Frames = 0;
  int Cleared = 0;
  bool IsWindowed = true;
  TTextureId NextTexture = 1;

  TTextureId CreateTexture(int w, int h, const uint32_t*) override {
    return (w > 0 && h > 0) ? NextTexture++ : 0;
  }
  void DestroyTexture(TTextureId) override {}
  TCanvas& Canvas() override { return Recorder; }
  void Clear(TColor) override { ++Cleared; }
  void BeginScene() override {}
  void EndScene() override {}
  bool Present() override {
    ++Frames;
    return true;
  }
  bool Windowed() const override { return IsWindowed; }
  void SetWindowed(bool w) override { IsWindowed = w; }
};

}  // namespace pd
