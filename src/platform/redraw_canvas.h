#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/cpu_canvas.h"
#include "platform/damage_grid.h"

namespace pd {

// The CPU canvas as the window uses it: most of a frame (the menu's sky, fence, panel and
// buttons; a level's background and tiles) is drawn exactly as the frame before, so a frame's
// draws are kept and composed only at Compose, and only where they differ from the last
// frame's. The draws of both frames are matched in order (the longest common run, as a text
// diff does); the pixels a draw of either frame without a match may touch are redrawn, with
// every draw of the frame that reaches them, and the rest of the last frame stays as it was.
// A pixel away from every unmatched draw is touched by the same draws in the same order in
// both frames, so it comes out the same: the frame is the one drawing it whole would give.
class TRedrawCanvas : public TCanvas {
 public:
  TRedrawCanvas(int width, int height);
  TTextureId AddTexture(int width, int height, const uint32_t* argb);
  // Freed when the next frame starts: the frame's draws may still need it.
  void RemoveTexture(TTextureId id);
  // Starts a frame in one colour; the clip goes back to the whole frame.
  void Clear(TColor color);
  // Draws the frame's draws where the picture changed; the rectangles redrawn (none when the
  // frame is the last one again). A frame that did not start with Clear is drawn onto the
  // last one.
  const std::vector<TRect>& Compose();
  // Composes the frame whole, as a canvas without this bookkeeping would (checks compare).
  void ComposeWhole();
  // Every frame composed whole, as before frames were matched (the benches compare).
  void SetRedrawWhole(bool whole) { RedrawWhole = whole; }
  const std::vector<uint32_t>& Pixels() const { return Cpu.Pixels(); }
  int Width() const { return Cpu.Width(); }
  int Height() const { return Cpu.Height(); }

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
  enum TKind : uint32_t { kRegion, kQuad, kDisc, kRing };
  // What a draw does, compared and hashed as bytes: every member is four bytes wide, so
  // there is no padding. A disc's or ring's centre is Dest.P[0] and its radius Source.Left.
  struct TDrawKey {
    uint32_t Kind = 0;
    uint32_t Texture = 0, Serial = 0;  // Serial tells a texture from one later given the same number
    uint32_t Fx = 0, Mirror = 0, Antialias = 0;
    TRect Clip;
    TRectF Source;
    TQuad Dest;
    TColor4 Colors;
  };
  struct TDraw {
    TDrawKey Key;
    uint64_t Hash = 0;
    TRect Bounds;  // every pixel the draw may touch
  };
  void Add(TDrawKey key);
  void Replay(const TDraw& draw);
  void ReplayWithin(const TRect& area, TColor clearColor, const std::vector<TDraw>& draws);
  // Marks on Damage what a draw without a match in the other frame touches; false when the
  // frames differ too much to be worth matching.
  bool MarkUnmatched();
  void FreeRemovedTextures();

  TCpuCanvas Cpu;
  TDamageGrid Damage;
  std::vector<TDraw> Current, Last;
  std::vector<TRect> Changed;  // what the last Compose redrew
  TColor ClearColor = 0, LastClearColor = 0;
  bool Cleared = false;    // the frame being drawn started with Clear
  bool LastValid = false;  // the pixels are Last composed on LastClearColor
  bool RedrawWhole = false;
  TRect Clip;
  bool AntialiasOn = false;
  std::vector<uint32_t> Serials;  // by texture number
  uint32_t NextSerial = 1;
  std::vector<TTextureId> Removed;  // waiting until no kept draw needs them
  std::vector<int> Front;           // diff work, kept between frames
  std::vector<int> Trace;
};

// Compose, then the same frame composed whole: what was redrawn must be that frame to the
// pixel, and every pixel that changed since the last frame must lie in `changed`. Empty when
// both hold, else the first fault found.
std::string ComposeChecked(TRedrawCanvas& canvas, std::vector<TRect>& changed);

}  // namespace pd
