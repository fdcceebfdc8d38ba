#pragma once
#include <cstdint>
#include <vector>

#include "platform/render_device.h"

namespace pdc {

// A render device that draws on the CPU into an ARGB picture, so that the inspector can show
// what the game's own drawing calls make of a record without a window or a GPU. Quads are two
// triangles with interpolated texture coordinates and corner colours; blend codes as the game
// packs them.
class TSoftwareCanvas : public pd::TCanvas {
 public:
  TSoftwareCanvas(int width, int height, pd::TColor background);

  void BindTexture(pd::TTextureId id, int width, int height, const uint32_t* argb);
  void UnbindTexture(pd::TTextureId id);

  void DrawRegion(const pd::TImage& image, const pd::TRectF& source, const pd::TQuad& dest,
                  const pd::TColor4& colors, uint32_t fx, uint8_t mirror) override;
  void FillQuad(const pd::TQuad& quad, const pd::TColor4& colors, uint32_t fx) override;
  void Line(pd::TPoint2 a, pd::TPoint2 b, pd::TColor colorA, pd::TColor colorB, uint32_t fx) override;
  void FillDisc(pd::TPoint2 center, float radius, pd::TColor color, uint32_t fx) override;
  void Ring(pd::TPoint2 center, float radius, pd::TColor color, uint32_t fx) override;
  void SetClipRect(const pd::TRect& clip) override { Clip = clip; }
  pd::TRect ClipRect() const override { return Clip; }
  void SetAntialias(bool on) override { Smooth = on; }
  bool Antialias() const override { return Smooth; }

  // A flat or vertical-gradient backdrop over a rectangle, drawn opaque.
  void Fill(const pd::TRect& rect, pd::TColor top, pd::TColor bottom);
  void Checkerboard(const pd::TRect& rect, int cell, pd::TColor a, pd::TColor b);

  int Width() const { return W; }
  int Height() const { return H; }
  const std::vector<uint32_t>& Pixels() const { return Target; }

 private:
  struct TTexture {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Argb;
  };
  struct TVertex {
    float X, Y, U, V;
    float C[4];  // a, r, g, b in 0..1
  };
  void Triangle(const TVertex& a, const TVertex& b, const TVertex& c, const TTexture* texture, uint32_t fx);
  void Quad(const pd::TQuad& q, const pd::TColor4& colors, const float* u, const float* v, const TTexture* texture,
            uint32_t fx);
  void Sample(const TTexture& t, float u, float v, float (&out)[4]) const;
  void Blend(uint32_t& dst, const float (&src)[4], uint32_t fx) const;

  int W, H;
  std::vector<uint32_t> Target;
  std::vector<TTexture> Textures;  // index = TTextureId
  pd::TRect Clip;
  bool Smooth = false;
};

class TSoftwareRenderDevice : public pd::TRenderDevice {
 public:
  TSoftwareRenderDevice(int width, int height, pd::TColor background) : Surface(width, height, background) {}
  pd::TTextureId CreateTexture(int width, int height, const uint32_t* argb) override;
  void DestroyTexture(pd::TTextureId texture) override { Surface.UnbindTexture(texture); }
  pd::TCanvas& Canvas() override { return Surface; }
  TSoftwareCanvas& Software() { return Surface; }
  void Clear(pd::TColor color) override { Surface.Fill({0, 0, Surface.Width(), Surface.Height()}, color, color); }
  void BeginScene() override {}
  void EndScene() override {}
  bool Present() override { return true; }
  bool Windowed() const override { return true; }
  void SetWindowed(bool) override {}

 private:
  TSoftwareCanvas Surface;
  pd::TTextureId Next = 1;
};

}  // namespace pdc
