// The canvas that composes frames on the CPU: coverage, sampling, blending and clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/blend.h"
#include "platform/cpu_canvas.h"

namespace pd {
namespace {

constexpr int W = 64, H = 48;

uint32_t At(const TCpuCanvas& c, int x, int y) { return c.Pixels()[size_t(y) * W + size_t(x)]; }

// An 8x4 texture whose red channel counts the column (x * 30) and green the row (y * 60).
TImage Ramp(TCpuCanvas& canvas) {
  std::vector<uint32_t> px(8 * 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) px[size_t(y * 8 + x)] = 0xFF000000u | uint32_t(x * 30) << 16 | uint32_t(y * 60) << 8;
  TImage image;
  image.Name = "ramp";
  image.PatternWidth = 8, image.PatternHeight = 4, image.PatternCount = 1;
  image.TextureWidth = 8, image.TextureHeight = 4;
  image.Texture = canvas.AddTexture(8, 4, px.data());
  return image;
}

// Whether p lies inside the polygon and at least `margin` from its every edge.
bool WellInside(const std::vector<TPoint2>& polygon, TPoint2 p, float margin) {
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const TPoint2 a = polygon[j], b = polygon[i];
    if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < a.X + (p.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y)) inside = !inside;
    const float dx = b.X - a.X, dy = b.Y - a.Y;
    const float t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    if (std::hypot(p.X - a.X - t * dx, p.Y - a.Y - t * dy) < margin) return false;
  }
  return inside;
}

// Shapes that share edges are drawn with light added one level at a time: a pixel covered twice
// (an overlap) or not at all (a seam) shows in the count.
TEST(CpuCanvas, ShapesThatShareEdgesCoverEveryPixelOnce) {
  const uint32_t fx = EncodeBlend(TBlendFactor::One, TBlendFactor::One, TBlendOp::Add);
  const TColor one = 0xFF010101u;
  const TQuad turned = RotatedQuad(30, 24, 30, 30, 0.4f, 1);
  const TPoint2 a = turned.P[1], b = turned.P[2];  // the edge the neighbour shares
  const TQuad neighbour{{a, {a.X + 20, a.Y}, {b.X + 20, b.Y}, b}};
  const TPoint2 disc{31.3f, 23.0f};  // its centre lands on a row of pixel centres
  std::vector<TPoint2> circle;
  for (int i = 0; i < 64; ++i)
    circle.push_back({disc.X + 0.5f + 16.2f * std::cos(float(i) * 0.0981748f),
                      disc.Y + 0.5f + 16.2f * std::sin(float(i) * 0.0981748f)});
  struct TCase {
    const char* Name;
    std::function<void(TCpuCanvas&, TColor, uint32_t)> Draw;
    std::vector<TPoint2> Outline;  // what must be covered, to half a pixel
  };
  const TCase cases[] = {
      {"rectangles split at a fraction",
       [](TCpuCanvas& c, TColor col, uint32_t f) {
         c.FillQuad(TQuad::FromRect(4.3f, 4, 20.7f, 40), TColor4::Solid(col), f);
         c.FillQuad(TQuad::FromRect(20.7f, 4, 60, 40), TColor4::Solid(col), f);
       },
       {{4.3f, 4}, {60, 4}, {60, 40}, {4.3f, 40}}},
      {"a turned square's two triangles and a neighbour",
       [&](TCpuCanvas& c, TColor col, uint32_t f) {
         c.FillQuad(turned, TColor4::Solid(col), f);
         c.FillQuad(neighbour, TColor4::Solid(col), f);
       },
       {turned.P[0], turned.P[1], neighbour.P[1], neighbour.P[2], turned.P[2], turned.P[3]}},
      {"a disc's slices", [&](TCpuCanvas& c, TColor col, uint32_t f) { c.FillDisc(disc, 17, col, f); }, circle},
  };
  for (const TCase& t : cases) {
    TCpuCanvas canvas(W, H);
    canvas.Clear(0);
    t.Draw(canvas, one, fx);
    int twice = 0, missed = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const uint32_t count = At(canvas, x, y) & 0xFF;
        twice += count > 1;
        missed += count == 0 && WellInside(t.Outline, {float(x) + 0.5f, float(y) + 0.5f}, 0.5f);
      }
    EXPECT_EQ(twice, 0) << t.Name;
    EXPECT_EQ(missed, 0) << t.Name;
    EXPECT_EQ(At(canvas, 0, 0) & 0xFF, 0u) << t.Name;
  }
  // The rectangles: pixels whose centres lie in [4.3, 60) x [4, 40) and none else.
  TCpuCanvas canvas(W, H);
  canvas.Clear(0);
  cases[0].Draw(canvas, one, fx);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const bool inside = x >= 4 && x < 60 && y >= 4 && y < 40;
      ASSERT_EQ(At(canvas, x, y) & 0xFF, inside ? 1u : 0u) << x << "," << y;
    }
}

// The row-by-row path for upright pictures and the triangle path for turned ones sample alike:
// the ramp turned a quarter clockwise draws what its turned copy draws upright.
TEST(CpuCanvas, ATurnedPictureDrawsAsItsTurnedCopyUpright) {
  for (bool antialias : {false, true}) {
    TCpuCanvas turned(W, H), upright(W, H);
    const TImage ramp = Ramp(turned);
    // Turned a quarter clockwise, the texture's columns run down the screen and its rows
    // leftwards: the copy's pixel (x, y) is the ramp's texel (y, 3 - x).
    std::vector<uint32_t> px(4 * 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 4; ++x) px[size_t(y * 4 + x)] = 0xFF000000u | uint32_t(y * 30) << 16 | uint32_t((3 - x) * 60) << 8;
    TImage copy = ramp;
    copy.PatternWidth = 4, copy.PatternHeight = 8, copy.TextureWidth = 4, copy.TextureHeight = 8;
    copy.Texture = upright.AddTexture(4, 8, px.data());
    for (TCpuCanvas* c : {&turned, &upright}) {
      c->Clear(0xFF102030u);
      c->SetAntialias(antialias);
    }
    const TColor4 tint = TColor4::Solid(0xC0FFC080u);
    turned.DrawRotated(ramp, 0, 30, 24, 1.5707964f, 3, tint, fxBlend);  // 24 x 12 pixels
    upright.DrawStretch(copy, 0, {24, 12, 36, 36}, tint, fxBlend);
    int worst = 0;
    for (size_t i = 0; i < turned.Pixels().size(); ++i)
      for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(int((turned.Pixels()[i] >> shift) & 0xFF) -
                                         int((upright.Pixels()[i] >> shift) & 0xFF)));
    EXPECT_LE(worst, 1) << "antialias " << antialias;
    EXPECT_NE(At(upright, 30, 24), 0xFF102030u) << "something was drawn";
  }
}

// What each pixel samples: texel for texel, nearest when enlarged, mirrored, and filtered with
// the texture's edges clamped.
TEST(CpuCanvas, PixelsSampleTheTexelsUnderTheirCentres) {
  TCpuCanvas canvas(W, H);
  const TImage ramp = Ramp(canvas);
  auto red = [&](int x, int y) { return int((At(canvas, x, y) >> 16) & 0xFF); };
  auto green = [&](int x, int y) { return int((At(canvas, x, y) >> 8) & 0xFF); };

  canvas.Clear(0);
  canvas.SetAntialias(true);  // pixel for pixel is never filtered
  canvas.DrawColored(ramp, 10, 10, 0, TColor4{}, fxNone);
  canvas.DrawColored(ramp, 30, 10, 0, TColor4{}, fxNone, mirHorizontal);
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(red(10 + x, 12), x * 30);
    EXPECT_EQ(green(10 + x, 12), 120);
    EXPECT_EQ(red(30 + x, 12), (7 - x) * 30) << "mirrored";
  }
  EXPECT_EQ(At(canvas, 18, 12), 0xFF000000u) << "nothing right of the picture";

  canvas.Clear(0);
  canvas.SetAntialias(false);
  canvas.DrawStretch(ramp, 0, {0, 20, 16, 28}, TColor4{}, fxNone);  // twice the size, nearest
  for (int x = 0; x < 16; ++x) EXPECT_EQ(red(x, 21), (x / 2) * 30) << x;

  canvas.Clear(0);
  canvas.SetAntialias(true);
  canvas.DrawStretch(ramp, 0, {0, 20, 16, 28}, TColor4{}, fxNone);  // twice the size, filtered
  EXPECT_EQ(red(0, 21), 0) << "the left edge is clamped, not wrapped";
  EXPECT_NEAR(red(1, 21), 8, 1) << "a quarter of the way to the next texel";
  EXPECT_NEAR(red(2, 21), 23, 1);
  EXPECT_EQ(red(15, 21), 210) << "the right edge is clamped";
  EXPECT_NEAR(green(4, 22), 45, 1) << "rows are filtered too";
}

TEST(CpuCanvas, BlendCodesMixAsTheirFactorsSay) {
  using F = TBlendFactor;
  struct TCase {
    const char* Name;
    uint32_t Fx;
    TColor Source, Frame, Expected;
  };
  const TCase cases[] = {
      {"opaque copy ignores alpha", fxNone, 0x80FF0000u, 0xFF00FF00u, 0xFFFF0000u},
      {"alpha blending", fxBlend, 0x80FF0000u, 0xFF0000FFu, 0xFF80007Fu},
      {"invisible", fxBlend, 0x00FF0000u, 0xFF0000FFu, 0xFF0000FFu},
      {"added light saturates", fxAdd, 0x80FF4000u, 0xFFC04040u, 0xFFFF6040u},
      {"multiply", EncodeBlend(F::DestColor, F::Zero, TBlendOp::Add), 0xFF808080u, 0xFF40C0FFu, 0xFF206080u},
      {"frame less source", EncodeBlend(F::One, F::One, TBlendOp::RevSubtract), 0xFF303030u, 0xFF804010u, 0xFF501000u},
      {"source less frame", EncodeBlend(F::One, F::One, TBlendOp::Subtract), 0xFF804010u, 0xFF303030u, 0xFF501000u},
      {"darker of the two", EncodeBlend(F::One, F::One, TBlendOp::Min), 0xFF8040C0u, 0xFF606060u, 0xFF604060u},
      {"lighter of the two", EncodeBlend(F::One, F::One, TBlendOp::Max), 0xFF8040C0u, 0xFF606060u, 0xFF8060C0u},
      {"screen", EncodeBlend(F::InvDestColor, F::One, TBlendOp::Add), 0xFF808080u, 0xFF804000u, 0xFFC0A080u},
  };
  for (const TCase& c : cases) {
    TCpuCanvas canvas(W, H);
    canvas.Clear(c.Frame);
    canvas.FillRect({2, 2, 6, 6}, TColor4::Solid(c.Source), c.Fx);
    EXPECT_EQ(At(canvas, 3, 3), c.Expected) << c.Name << std::hex << " got " << At(canvas, 3, 3);
    EXPECT_EQ(At(canvas, 7, 7), c.Frame | 0xFF000000u) << c.Name;
  }
}

// Alpha blending runs four pixels at a time where it can: every alpha, every colour and the
// tail of an odd span come out as the rounded formula says.
TEST(CpuCanvas, AlphaBlendingRoundsEveryPixelAlike) {
  constexpr int N = 61;
  std::vector<uint32_t> source(N);
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  TCpuCanvas canvas(W, H);
  for (int round = 0; round < 40; ++round) {
    for (uint32_t& p : source) p = next();
    // Runs of opaque and of invisible pixels as pictures have them.
    for (int i = 8; i < 16; ++i) source[size_t(i)] |= 0xFF000000u;
    for (int i = 20; i < 28; ++i) source[size_t(i)] &= 0x00FFFFFFu;
    TImage strip;
    strip.Name = "strip";
    strip.PatternWidth = strip.TextureWidth = N, strip.PatternHeight = strip.TextureHeight = 1, strip.PatternCount = 1;
    strip.Texture = canvas.AddTexture(N, 1, source.data());
    const uint32_t frame = next() | 0xFF000000u;
    canvas.Clear(frame);
    canvas.Draw(strip, 1, 5, 0, fxBlend);
    for (int i = 0; i < N; ++i) {
      const uint32_t s = source[size_t(i)], a = s >> 24;
      uint32_t expected = 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t sc = (s >> shift) & 0xFF, dc = (frame >> shift) & 0xFF;
        expected |= uint32_t(std::lround((sc * a + dc * (255 - a)) / 255.0)) << shift;
      }
      ASSERT_EQ(At(canvas, 1 + i, 5), expected) << "pixel " << i << " round " << round;
    }
    canvas.RemoveTexture(strip.Texture);
  }
}

TEST(CpuCanvas, ClipGradientsAndTints) {
  TCpuCanvas canvas(W, H);
  const TImage ramp = Ramp(canvas);
  canvas.Clear(0);
  canvas.SetClipRect({10, 10, 20, 100});  // clipped to the frame as well
  EXPECT_EQ(canvas.ClipRect(), (TRect{10, 10, 20, H}));
  canvas.FillRect({0, 0, W, H}, TColor4::Vertical(0xFFFFFFFFu, 0xFF000000u), fxNone);
  for (int y = 0; y < H; ++y) {
    EXPECT_EQ(At(canvas, 9, y), 0xFF000000u) << y;
    EXPECT_EQ(At(canvas, 20, y), 0xFF000000u) << y;
    if (y >= 10) { EXPECT_NEAR(int(At(canvas, 15, y) & 0xFF), 255.0 * (1 - (y + 0.5) / H), 1) << y; }
  }
  canvas.Clear(0xFF0000FFu);
  EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, W, H})) << "a new frame draws everywhere";
  // A tint multiplies the texels; its alpha makes the picture see-through.
  canvas.DrawColored(ramp, 0, 0, 0, TColor4::Solid(0x80FF00FFu), fxBlend);
  const uint32_t p = At(canvas, 7, 3);  // texel red 210, green 180
  EXPECT_EQ((p >> 16) & 0xFF, 105u);
  EXPECT_EQ((p >> 8) & 0xFF, 0u) << "the tint has no green";
  EXPECT_EQ(p & 0xFF, 127u) << "half the frame's blue shows through";
  // Across as well as down: a gradient whose rows start exactly white (its left edge on the
  // first pixel centre) still shades along them, not drawn flat as an untinted row would be.
  canvas.FillQuad(TQuad::FromRect(0.5f, 0, W + 0.5f, H), TColor4{{0xFFFFFFFFu, 0xFF000000u, 0xFF000000u, 0xFFFFFFFFu}},
                  fxNone);
  for (int x = 0; x < W; ++x) EXPECT_NEAR(int(At(canvas, x, 20) & 0xFF), 255.0 * (1 - double(x) / W), 1) << x;
}

// Particles shrink to nothing and fly far off: no corner, however odd, reaches memory outside
// the frame or the texture (the sanitizer build checks the arithmetic too).
TEST(CpuCanvas, DegenerateQuadsStayInsideTheFrame) {
  TCpuCanvas canvas(W, H);
  const TImage ramp = Ramp(canvas);
  const float nan = std::nanf(""), huge = 1e30f;
  const TQuad quads[] = {
      // Slivers two grid steps wide around a column of pixel centres, upright and slanted:
      // a thousand texels a pixel across them.
      TQuad::FromRect(10.5f - 1.0f / 256, 0, 10.5f + 1.0f / 256, 40),
      TQuad{{{10.5f - 1.0f / 256, 0}, {10.5f + 1.0f / 256, 0}, {10.5f + 2.0f / 256, 40}, {10.5f, 40}}},
      TQuad::FromRect(-1e7f, -1e7f, 1e7f, 1e7f),         // the whole frame from far outside
      TQuad::FromRect(nan, 0, 20, 20),
      TQuad{{{0, 0}, {huge, 1}, {huge, huge}, {1, huge}}},
      TQuad{{{5, 5}, {5, 5}, {5, 5}, {5, 5}}},            // a point
      RotatedQuad(30, 24, 8, 4, 0.3f, 0.02f),            // shrunk to a speck
  };
  for (bool antialias : {false, true}) {
    canvas.SetAntialias(antialias);
    for (const TQuad& q : quads) {
      canvas.Clear(0xFF0000FFu);
      canvas.SetClipRect({0, 0, W, H / 2});
      canvas.DrawImage(ramp, 0, q, TColor4::Vertical(0xFFFFFFFFu, 0x00000000u), fxBlend);
      canvas.FillQuad(q, TColor4{{0xFFFF0000u, 0x00FF0000u, 0xFF00FF00u, 0x8000FF00u}}, fxAdd);
      for (int x = 0; x < W; ++x) ASSERT_EQ(At(canvas, x, H / 2), 0xFF0000FFu) << "below the clip";
    }
    // The slivers do reach the pixels under them.
    for (int k = 0; k < 2; ++k) {
      canvas.Clear(0xFF0000FFu);
      canvas.FillQuad(quads[k], TColor4::Solid(0xFFFF0000u), fxNone);
      EXPECT_EQ(At(canvas, 10, 5), 0xFFFF0000u) << "sliver " << k;
    }
  }
}

}  // namespace
}  // namespace pd
