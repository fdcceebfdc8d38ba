// The canvas that redraws only what changed: after any change between two frames the result is
// the frame drawn whole on a plain CPU canvas, and every changed pixel is in the rectangles
// handed to the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/blend.h"
#include "platform/cpu_canvas.h"
#include "platform/redraw_canvas.h"

namespace pd {
namespace {

constexpr int W = 96, H = 64;

struct TPictures {
  TImage Ramp, Spot;
};

std::vector<uint32_t> RampPixels(uint32_t salt) {
  std::vector<uint32_t> px(8 * 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      px[size_t(y * 8 + x)] = 0xFF000000u | uint32_t(x * 30) << 16 | uint32_t(y * 60) << 8 | salt;
  return px;
}

// A see-through 16x16 picture whose alpha falls off from its centre.
std::vector<uint32_t> SpotPixels() {
  std::vector<uint32_t> px(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const int d = std::abs(x - 8) + std::abs(y - 8);
      px[size_t(y * 16 + x)] = uint32_t(std::max(0, 255 - d * 30)) << 24 | 0x00F0E0D0u;
    }
  return px;
}

TImage Picture(TTextureId id, int w, int h) {
  TImage image;
  image.PatternWidth = w, image.PatternHeight = h, image.PatternCount = 1;
  image.TextureWidth = w, image.TextureHeight = h;
  image.Texture = id;
  return image;
}

// Both canvases get the same textures under the same numbers.
template <class TCanvasType>
TPictures AddPictures(TCanvasType& canvas) {
  const auto ramp = RampPixels(0), spot = SpotPixels();
  return {Picture(canvas.AddTexture(8, 4, ramp.data()), 8, 4), Picture(canvas.AddTexture(16, 16, spot.data()), 16, 16)};
}

using TDraw = std::function<void(TCanvas&, const TPictures&)>;

// A backdrop the whole frame, stretched and filtered (every damaged rectangle cuts its rows),
// with a flat band and a see-through picture over it.
void Backdrop(TCanvas& c, const TPictures& p) {
  c.SetAntialias(true);
  c.DrawRegion(p.Ramp, {0, 0, 8, 4}, TQuad::FromRect(0, 0, W, H), TColor4{}, fxNone, mirNone);
  c.SetAntialias(false);
  c.FillQuad(TQuad::FromRect(0, 40, W, 50), TColor4::Vertical(0x80204060u, 0xF0FFFFFFu), fxBlend);
  c.Draw(p.Spot, 60, 8, 0, fxBlend);
}

TDraw Over(TDraw more) {
  return [more](TCanvas& c, const TPictures& p) {
    Backdrop(c, p);
    more(c, p);
  };
}

TDraw SpotAt(float x, float y, TColor tint = ColorWhite, bool filtered = false) {
  return Over([=](TCanvas& c, const TPictures& p) {
    c.SetAntialias(filtered);
    c.DrawRotated(p.Spot, 0, x, y, filtered ? 0.3f : 0.0f, filtered ? 1.4f : 1.0f, TColor4::Solid(tint), fxBlend);
    c.SetAntialias(false);
  });
}

struct TCase {
  const char* Name;
  TDraw First, Second;
  TColor FirstClear = 0xFF000000u, SecondClear = 0xFF000000u;
  bool ReplaceTexture = false;   // the ramp's texture is freed and its number given to new pixels
  bool RemoveWhileDrawn = false;  // the ramp's texture is freed after the second frame draws it
  bool SecondUncleared = false;   // the second frame draws onto the first without Clear
};

TEST(RedrawCanvas, EveryChangeGivesTheFrameDrawnWhole) {
  const TDraw still = Over([](TCanvas&, const TPictures&) {});
  std::vector<TQuad> many;
  for (int i = 0; i < 400; ++i) many.push_back(TQuad::FromRect(float(i % 90), float(i % 60), float(i % 90 + 3), float(i % 60 + 2)));
  const TCase cases[] = {
      {"a picture moves a pixel", SpotAt(20, 20), SpotAt(21, 20)},
      {"a picture moves a fraction, filtered and turned", SpotAt(20.3f, 20.1f, ColorWhite, true),
       SpotAt(20.8f, 21.7f, ColorWhite, true)},
      {"a picture is tinted", SpotAt(20, 20), SpotAt(20, 20, 0xFF80FF40u)},
      {"another pattern of a picture (a button lit)",
       Over([](TCanvas& c, const TPictures& p) { c.DrawRegion(p.Ramp, {0, 0, 4, 4}, TQuad::FromRect(30, 30, 38, 38), TColor4{}, fxBlend, mirNone); }),
       Over([](TCanvas& c, const TPictures& p) { c.DrawRegion(p.Ramp, {4, 0, 8, 4}, TQuad::FromRect(30, 30, 38, 38), TColor4{}, fxBlend, mirNone); })},
      {"mirrored", SpotAt(20, 20),
       Over([](TCanvas& c, const TPictures& p) { c.DrawColored(p.Spot, 12, 12, 0, TColor4{}, fxBlend, mirHorizontal); })},
      {"the clip rectangle changes",
       [](TCanvas& c, const TPictures& p) { c.SetClipRect({10, 10, 50, 40}); Backdrop(c, p); },
       [](TCanvas& c, const TPictures& p) { c.SetClipRect({10, 10, 52, 40}); Backdrop(c, p); }},
      {"antialiasing turns on", SpotAt(20.5f, 20.5f, ColorWhite, false), SpotAt(20.5f, 20.5f, ColorWhite, true)},
      {"two pictures swap places in the order",
       Over([](TCanvas& c, const TPictures& p) { c.Draw(p.Spot, 20, 20, 0, fxBlend); c.FillRect({24, 24, 40, 30}, TColor4::Solid(0x80FF0000u), fxBlend); }),
       Over([](TCanvas& c, const TPictures& p) { c.FillRect({24, 24, 40, 30}, TColor4::Solid(0x80FF0000u), fxBlend); c.Draw(p.Spot, 20, 20, 0, fxBlend); })},
      {"a picture goes", SpotAt(20, 20), still},
      {"a picture comes", still, SpotAt(70, 50)},
      {"lines, discs and rings move",
       Over([](TCanvas& c, const TPictures&) { c.Line({5, 5}, {40, 30}, 0xFFFF0000u, 0xFF00FF00u, fxBlend); c.FillDisc({50, 30}, 9.5f, 0xC0FFFF00u, fxBlend); c.Ring({30, 40}, 12, 0xFF0000FFu, fxBlend); }),
       Over([](TCanvas& c, const TPictures&) { c.Line({6, 5}, {40, 31}, 0xFFFF0000u, 0xFF00FF00u, fxBlend); c.FillDisc({51.5f, 30}, 9.5f, 0xC0FFFF00u, fxBlend); c.Ring({30, 41}, 12, 0xFF0000FFu, fxBlend); })},
      {"the clear colour changes", still, still, 0xFF000000u, 0xFF102030u},
      {"more changes than are worth matching",
       Over([&](TCanvas& c, const TPictures&) { for (const TQuad& q : many) c.FillQuad(q, TColor4::Solid(0x40FFFFFFu), fxBlend); }),
       Over([&](TCanvas& c, const TPictures&) { for (TQuad q : many) { q.P[0].X += 1; c.FillQuad(q, TColor4::Solid(0x40FFFFFFu), fxBlend); } })},
      {"a texture's number is given to other pixels", still, still, 0xFF000000u, 0xFF000000u, true},
      {"a texture freed after the frame drew it", still, SpotAt(30, 30), 0xFF000000u, 0xFF000000u, false, true},
      {"a frame drawn onto the last without clearing", SpotAt(20, 20),
       [](TCanvas& c, const TPictures& p) { c.Draw(p.Spot, 40, 30, 0, fxBlend); }, 0xFF000000u, 0xFF000000u, false, false,
       true},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Name);
    TRedrawCanvas redraw(W, H);
    TCpuCanvas whole(W, H);
    TPictures onRedraw = AddPictures(redraw), onWhole = AddPictures(whole);
    std::vector<TRect> changed;
    redraw.Clear(k.FirstClear);
    whole.Clear(k.FirstClear);
    k.First(redraw, onRedraw);
    k.First(whole, onWhole);
    EXPECT_EQ(ComposeChecked(redraw, changed), "");
    ASSERT_EQ(redraw.Pixels(), whole.Pixels());

    if (k.ReplaceTexture) {
      const auto other = RampPixels(0x99);
      redraw.RemoveTexture(onRedraw.Ramp.Texture);
      whole.RemoveTexture(onWhole.Ramp.Texture);
      redraw.Clear(0);  // frees it: no draw of the frame needs it
      ASSERT_EQ(redraw.AddTexture(8, 4, other.data()), onRedraw.Ramp.Texture);
      ASSERT_EQ(whole.AddTexture(8, 4, other.data()), onWhole.Ramp.Texture);
    }
    if (!k.SecondUncleared) {
      redraw.Clear(k.SecondClear);
      whole.Clear(k.SecondClear);
    }
    k.Second(redraw, onRedraw);
    k.Second(whole, onWhole);
    if (k.RemoveWhileDrawn) {
      redraw.RemoveTexture(onRedraw.Ramp.Texture);
      whole.RemoveTexture(onWhole.Ramp.Texture);
    }
    EXPECT_EQ(ComposeChecked(redraw, changed), "");
    EXPECT_EQ(redraw.Pixels(), whole.Pixels());
  }
}

// Only what moved is redrawn and handed over; a frame like the last one hands over nothing.
TEST(RedrawCanvas, RedrawsOnlyAroundWhatMoved) {
  TRedrawCanvas canvas(W, H);
  const TPictures p = AddPictures(canvas);
  auto frame = [&](float x) {
    canvas.Clear(0);
    SpotAt(x, 20)(canvas, p);
    return canvas.Compose();
  };
  const std::vector<TRect> whole{{0, 0, W, H}};
  ASSERT_EQ(frame(20), whole);  // the first frame is drawn whole
  EXPECT_TRUE(frame(20).empty());
  const std::vector<TRect> moved = frame(22);
  int area = 0;
  for (const TRect& r : moved) {
    area += r.Width() * r.Height();
    EXPECT_TRUE(r.Left >= 0 && r.Right <= 48 && r.Top >= 0 && r.Bottom <= 40) << r.Left << "," << r.Top;
  }
  EXPECT_GT(area, 0);
  EXPECT_LE(area, 40 * 32);  // the picture's old and new places, to the grid's 8 pixels
}

}  // namespace
}  // namespace pd
