#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/blend.h"
#include "platform/color.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/image.h"

namespace pd {

enum TMirror : uint8_t { mirNone = 0, mirHorizontal = 1, mirVertical = 2 };

// One textured quad of a batch (particles): a pattern, its four corners and one colour.
struct TBatchQuad {
  int Pattern = 0;
  TQuad Corners;
  TColor Color = ColorWhite;
};

// The 2D canvas everything draws through. Blend codes are the packed codes of blend.h.
// Implementations: the SDL canvas (batched SDL_RenderGeometry) and the recording canvas of
// the tests. The virtual calls are the ones a recording must see; the rest are conveniences.
class TCanvas {
 public:
  virtual ~TCanvas() = default;

  // A region of an image's texture (texels) mapped onto a quad with corner colours.
  virtual void DrawRegion(const TImage& image, const TRectF& source, const TQuad& dest,
                          const TColor4& colors, uint32_t fx, uint8_t mirror) = 0;
  // One pattern of an image onto a quad; the base maps it to DrawRegion.
  virtual void DrawImage(const TImage& image, int pattern, const TQuad& dest, const TColor4& colors,
                         uint32_t fx, uint8_t mirror = mirNone);
  // Many patterns of one image in one call; the base maps each to DrawRegion.
  virtual void DrawBatch(const TImage& image, const TBatchQuad* quads, int count, uint32_t fx);
  virtual void FillQuad(const TQuad& quad, const TColor4& colors, uint32_t fx) = 0;
  virtual void Line(TPoint2 a, TPoint2 b, TColor colorA, TColor colorB, uint32_t fx) = 0;
  virtual void FillDisc(TPoint2 center, float radius, TColor color, uint32_t fx) = 0;
  virtual void Ring(TPoint2 center, float radius, TColor color, uint32_t fx) = 0;
  // Text with a vertical gradient: top colour at the cell's top, bottom colour at its bottom.
  virtual void DrawText(const TFont& font, std::string_view text, float x, float y, TColor top,
                        TColor bottom, uint32_t fx);
  virtual void SetClipRect(const TRect& clip) = 0;
  virtual TRect ClipRect() const = 0;
  virtual void SetAntialias(bool on) = 0;
  virtual bool Antialias() const = 0;
  // Sends what is batched to the device; called before present and before state changes.
  virtual void Flush() {}
  // Whether quads that share an edge meet without a seam, so a picture may be drawn in its
  // visible parts (true of every GPU rasteriser; not of SDL's software one).
  virtual bool SeamlessEdges() const { return true; }

  // Conveniences.
  void Draw(const TImage& image, float x, float y, int pattern, uint32_t fx);
  void DrawColored(const TImage& image, float x, float y, int pattern, const TColor4& colors,
                   uint32_t fx, uint8_t mirror = mirNone);
  void DrawStretch(const TImage& image, int pattern, const TRectF& dest, const TColor4& colors,
                   uint32_t fx);
  // Rotation (radians, clockwise on screen) and scale about the pattern's centre at (cx, cy).
  void DrawRotated(const TImage& image, int pattern, float cx, float cy, float angle, float scale,
                   const TColor4& colors, uint32_t fx, uint8_t mirror = mirNone);
  void FillRect(const TRect& rect, const TColor4& colors, uint32_t fx);
  // Pattern 0 of an image at whole pixel (x, y), less the `hidden` screen rectangles that
  // opaque drawing will cover later in the frame: those pixels are not filled twice.
  void DrawBeneath(const TImage& image, int x, int y, uint32_t fx, const std::vector<TRect>& hidden);
  void FrameRect(const TRect& rect, const TColor4& colors, uint32_t fx);
};

// A quad of size w x h centred on (cx, cy), scaled and turned by angle radians.
TQuad RotatedQuad(float cx, float cy, float w, float h, float angle, float scale);

}  // namespace pd
