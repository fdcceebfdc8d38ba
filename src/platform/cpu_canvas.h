#pragma once
#include <cstdint>
#include <vector>

#include "platform/canvas.h"
#include "platform/pixel_spans.h"

namespace pd {

// The canvas drawn on the CPU into one frame of ARGB pixels, for machines whose OpenGL is itself
// a software rasteriser: there a frame composed here and handed over whole costs a fraction of
// the same drawing done quad by quad through OpenGL. It draws what the GPU path draws: pixel
// centres at +0.5, left and top edges inside and right and bottom edges outside (so quads that
// share an edge meet without a seam or overlap), texels clamped to the texture's edges,
// nearest sampling unless antialiasing is on and the picture is not drawn pixel for pixel.
class TCpuCanvas : public TCanvas {
 public:
  TCpuCanvas(int width, int height);
  // Keeps a copy of straight ARGB pixels. 0 when the size is empty or too large.
  TTextureId AddTexture(int width, int height, const uint32_t* argb);
  void RemoveTexture(TTextureId id);
  // The whole frame in one colour; the clip goes back to the whole frame.
  void Clear(TColor color);
  // Pixels outside `scissor` are left alone, and those inside are drawn exactly as without it
  // (spans are cut, never started afresh): a frame may be redrawn only where it changed.
  void SetScissor(const TRect& scissor);
  // The rectangle (within the scissor) in one opaque colour, as Clear leaves it.
  void ClearRect(const TRect& rect, TColor color);
  // DrawRegion by texture number, for callers that keep draws to replay them later.
  void DrawTexture(TTextureId texture, const TRectF& source, const TQuad& dest, const TColor4& colors,
                   uint32_t fx, uint8_t mirror);
  const std::vector<uint32_t>& Pixels() const { return Frame; }
  int Width() const { return FrameWidth; }
  int Height() const { return FrameHeight; }

  void DrawRegion(const TImage& image, const TRectF& source, const TQuad& dest, const TColor4& colors,
                  uint32_t fx, uint8_t mirror) override;
  void DrawBatch(const TImage& image, const TBatchQuad* quads, int count, uint32_t fx) override;
  void FillQuad(const TQuad& quad, const TColor4& colors, uint32_t fx) override;
  void Line(TPoint2 a, TPoint2 b, TColor colorA, TColor colorB, uint32_t fx) override;
  void FillDisc(TPoint2 center, float radius, TColor color, uint32_t fx) override;
  void Ring(TPoint2 center, float radius, TColor color, uint32_t fx) override;
  void SetClipRect(const TRect& clip) override;
  TRect ClipRect() const override { return Clip; }
  void SetAntialias(bool on) override { AntialiasOn = on; }
  bool Antialias() const override { return AntialiasOn; }

 private:
  // A corner: position, texture coordinates in texels and colour channels A, R, G, B.
  struct TVertex {
    float X = 0, Y = 0, U = 0, V = 0;
    float C[4] = {255, 255, 255, 255};
  };
  struct TTexture {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
  };
  // A quad's corners in quad order; `texels` null for a flat colour.
  void DrawQuad(const TTexels* texels, const TVertex* corners, uint32_t fx, bool linear);
  bool DrawUpright(const TTexels* texels, const TVertex* corners, uint32_t fx, bool linear);
  void DrawTriangle(const TTexels* texels, TVertex a, TVertex b, TVertex c, uint32_t fx, bool linear);
  // The triangles in Shape in one flat colour.
  void DrawShape(TColor color, uint32_t fx);
  void DrawSpan(const TTexels* texels, int x, int y, int count, const TSpanSource& source, uint32_t fx);
  const TTexture* Find(TTextureId texture) const;
  void QuadOf(const TRectF& source, const TQuad& dest, const TColor4& colors,
              uint8_t mirror, TVertex* out) const;

  int FrameWidth, FrameHeight;
  std::vector<uint32_t> Frame;
  std::vector<uint32_t> Row;  // one span's source pixels
  std::vector<TTexture> Textures;  // index = TTextureId
  std::vector<TPoint2> Shape;  // a disc's or ring's triangles, reused
  TRect Clip;
  TRect Scissor;
  bool AntialiasOn = false;
};

}  // namespace pd
