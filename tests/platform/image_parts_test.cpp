// Drawing a picture in its visible parts, and a backdrop less what will cover it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/blend.h"
#include "platform/image_parts.h"
#include "platform/recording_canvas.h"

namespace pd {
namespace {

// Tests that split a picture into the rectangles that hold its visible pixels and a backdrop into
// the rectangles left over once what covers it is cut out. WithParts builds the picture every test
// starts from, VisibleParts and UncoveredRects are checked on their own, and the recording
// canvases check what those pieces cost and how they are drawn. TRegionCanvas records each region
// that picture drawing hands to DrawRegion, so tests can sum areas by blend code and see which
// pixels were copied and which were blended.
TImage WithParts(std::vector<TRect> parts) {
  TImage image;
  image.Name = "p";
  image.PatternWidth = 100, image.PatternHeight = 50, image.PatternCount = 2, image.Columns = 2;
  image.TextureWidth = 200, image.TextureHeight = 50, image.Texture = 1;
  image.Parts = std::move(parts);
  return image;
}

TEST(ImageParts, APartLandsOnItsPieceOfTheQuadMirroredOrNot) {
  const TImage image = WithParts({{10, 5, 30, 25}});
  const TQuad dest = TQuad::FromRect(200, 100, 400, 200);  // drawn twice the size
  TPartDraw d[4];
  struct TCase { uint8_t Mirror; float Left, Top, Right, Bottom; };
  // Twice the size, the part's x 10..30 becomes 220..260 and y 5..25 becomes 110..150; mirrored
  // across, x maps to 70..90 and so 340..380; mirrored down, y maps to 25..45 and so 150..190.
  for (const TCase& c : {TCase{mirNone, 220, 110, 260, 150}, TCase{mirHorizontal, 340, 110, 380, 150},
                         TCase{mirVertical, 220, 150, 260, 190}}) {
    ASSERT_EQ(VisibleParts(image, 1, dest, TColor4{}, c.Mirror, d, 4), 1);
    EXPECT_FLOAT_EQ(d[0].Source.Left, 110) << "pattern 1 starts at texel 100";
    EXPECT_FLOAT_EQ(d[0].Source.Top, 5);
    // The corners are taken as min and max so that a mirrored quad, whose corners come in reversed
    // order, compares the same way.
    const float left = std::min(d[0].Dest.P[0].X, d[0].Dest.P[1].X), right = std::max(d[0].Dest.P[0].X, d[0].Dest.P[1].X);
    const float top = std::min(d[0].Dest.P[0].Y, d[0].Dest.P[3].Y), bottom = std::max(d[0].Dest.P[0].Y, d[0].Dest.P[3].Y);
    EXPECT_FLOAT_EQ(left, c.Left) << int(c.Mirror);
    EXPECT_FLOAT_EQ(right, c.Right) << int(c.Mirror);
    EXPECT_FLOAT_EQ(top, c.Top) << int(c.Mirror);
    EXPECT_FLOAT_EQ(bottom, c.Bottom) << int(c.Mirror);
  }
}

TEST(ImageParts, WhatIsLeftOfABackdropAndWhatCoversItMakeItExactlyOnce) {
  const TRect area{0, 0, 800, 600};
  // The hidden rectangles overlap one another, and the last one reaches past the area's left edge,
  // so the split must handle overlaps and clipping.
  const std::vector<TRect> hidden = {{0, 500, 800, 600}, {100, 480, 300, 520}, {240, 172, 560, 560}, {-50, 0, 10, 20}};
  std::vector<TRect> left;
  UncoveredRects(area, hidden, left);
  for (int y = 0; y < 600; y += 7)
    for (int x = 0; x < 800; x += 7) {
      int inLeft = 0, inHidden = 0;
      for (const TRect& r : left) inLeft += x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
      for (const TRect& r : hidden) inHidden += x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
      // Every sampled point is either in one hidden rectangle or more and in no leftover piece, or
      // in no hidden rectangle and in exactly one piece.
      ASSERT_EQ(inLeft, inHidden ? 0 : 1) << x << "," << y;
    }
}

TEST(ImageParts, TheRecordingCanvasCountsOnlyTheFilledPixels) {
  TRecordingCanvas canvas;
  TImage backdrop = WithParts({});
  backdrop.PatternWidth = 800, backdrop.PatternHeight = 600, backdrop.PatternCount = 1, backdrop.Columns = 1;
  // The cover takes the bottom 100 rows, so only 800 x 500 pixels are counted.
  canvas.DrawBeneath(backdrop, 0, 0, 1, {{0, 500, 800, 600}});
  EXPECT_DOUBLE_EQ(canvas.Filled, 800.0 * 500);
  canvas.Filled = 0;
  // At x = -5 the first 10x10 part keeps 5 columns on screen, 50 pixels, and the second keeps all
  // 100, which gives the expected 150.
  canvas.Draw(WithParts({{0, 0, 10, 10}, {90, 40, 100, 50}}), -5, 0, 0, 1284);  // half of one part off-screen
  EXPECT_NEAR(canvas.Filled, 50.0 + 100.0, 1e-3);
}

// Records the regions the canvas's own picture drawing produces.
class TRegionCanvas : public TRecordingCanvas {
 public:
  struct TRegion {
    TRectF Source;
    TQuad Dest;
    uint32_t Fx;
  };
  std::vector<TRegion> Regions;
  void DrawRegion(const TImage&, const TRectF& source, const TQuad& dest, const TColor4&, uint32_t fx,
                  uint8_t) override {
    Regions.push_back({source, dest, fx});
  }
  void DrawImage(const TImage& image, int pattern, const TQuad& dest, const TColor4& colors, uint32_t fx,
                 uint8_t mirror) override {
    // This calls TCanvas's own picture drawing rather than the recording canvas's, so the regions
    // it produces reach DrawRegion above and are recorded.
    TCanvas::DrawImage(image, pattern, dest, colors, fx, mirror);
  }
  double Area(uint32_t fx) const {
    double a = 0;
    for (const TRegion& r : Regions)
      if (r.Fx == fx) a += std::fabs((r.Dest.P[2].X - r.Dest.P[0].X) * (r.Dest.P[2].Y - r.Dest.P[0].Y));
    return a;
  }
};

TEST(ImageParts, PartsOfAPictureDrawnAsItIsLandOnWholePixels) {
  // Parts of the menu's foreground that interpolating the corners put a rounding error off.
  TImage image = WithParts({{772, 88, 800, 96}, {758, 72, 800, 80}, {737, 56, 800, 64}, {738, 408, 753, 416},
                            {685, 472, 705, 480}});
  image.PatternWidth = 800, image.PatternHeight = 600, image.PatternCount = 1, image.Columns = 1;
  TPartDraw d[8];
  const int n = VisibleParts(image, 0, TQuad::FromRect(0, 0, 800, 600), TColor4{}, mirNone, d, 8);
  ASSERT_EQ(n, 5);
  for (int i = 0; i < n; ++i) {
    // Exact equality: at full size and pattern 0, every destination edge must be the source edge
    // itself, with no rounding from interpolating between the corners.
    EXPECT_EQ(d[i].Dest.P[0].X, d[i].Source.Left) << i;
    EXPECT_EQ(d[i].Dest.P[2].X, d[i].Source.Right) << i;
    EXPECT_EQ(d[i].Dest.P[0].Y, d[i].Source.Top) << i;
    EXPECT_EQ(d[i].Dest.P[2].Y, d[i].Source.Bottom) << i;
  }
}

TEST(ImageParts, WhereAPictureIsSolidItIsCopiedWhenDrawnAsItIs) {
  TImage image = WithParts({{0, 0, 100, 30}, {20, 40, 60, 50}});
  image.Covers = {{10, 0, 90, 16}, {30, 16, 70, 32}};  // the second reaches past the first part
  SplitAtCovers(image);
  ASSERT_FALSE(image.SolidParts.empty());
  // The first cover lies inside the first part (80 x 16). The second is clipped at that part's
  // bottom, y 30, which leaves 40 x 14.
  const double partsArea = 100.0 * 30 + 40.0 * 10, solidArea = 80.0 * 16 + 40.0 * 14;

  struct TCase {
    const char* What;
    TQuad Dest;
    TColor4 Colors;
    double Copied;
  };
  const TCase cases[] = {
      {"as it is", TQuad::FromRect(3, 4, 103, 54), TColor4{}, solidArea},
      {"mirrored", TQuad::FromRect(103, 4, 3, 54), TColor4{}, solidArea},
      {"see-through colours", TQuad::FromRect(3, 4, 103, 54), TColor4::Solid(0x80FFFFFF), 0},
      {"stretched", TQuad::FromRect(3, 4, 203, 104), TColor4{}, 0},
      {"between pixels", TQuad::FromRect(3.5f, 4, 103.5f, 54), TColor4{}, 0},
  };
  for (const TCase& c : cases) {
    TRegionCanvas canvas;
    canvas.DrawImage(image, 1, c.Dest, c.Colors, fxBlend, mirNone);
    // This is the destination's area over one pattern's 100 x 50; for the stretched case it is 200
    // * 100 / 5000 = 4.
    const double scale = std::fabs((c.Dest.P[2].X - c.Dest.P[0].X) * (c.Dest.P[2].Y - c.Dest.P[0].Y)) / (100.0 * 50);
    EXPECT_DOUBLE_EQ(canvas.Area(fxNone), c.Copied) << c.What;
    // Copied and blended regions together must cover the parts exactly once at the drawn scale,
    // whichever way they are split.
    EXPECT_DOUBLE_EQ(canvas.Area(fxNone) + canvas.Area(fxBlend), partsArea * scale) << c.What;
  }

  // Every visible pixel is drawn exactly once, and copied only where the covers say it is solid.
  TRegionCanvas canvas;
  // Pattern 0 starts at texel 0, so region sources can be compared directly with part and cover
  // coordinates.
  canvas.DrawImage(image, 0, TQuad::FromRect(0, 0, 100, 50), TColor4{}, fxBlend, mirNone);
  auto inside = [](const auto& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; };
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x) {
      int copied = 0, blended = 0, visible = 0, solid = 0;
      for (const auto& r : canvas.Regions) (r.Fx == fxNone ? copied : blended) += inside(r.Source, x, y);
      for (const TRect& r : image.Parts) visible += inside(r, x, y);
      for (const TRect& r : image.Covers) solid += inside(r, x, y);
      ASSERT_EQ(copied + blended, visible) << x << "," << y;
      // A pixel is copied only where it is both visible and inside some cover; overlapping covers
      // still count once.
      ASSERT_EQ(copied, visible && solid ? 1 : 0) << x << "," << y;
    }
}

TEST(ImageParts, WhatIsLeftOfABackdropComesInTallPiecesWhereItCan) {
  std::vector<TRect> left;
  UncoveredRects({0, 0, 100, 100}, {{40, 0, 60, 100}, {60, 20, 100, 40}}, left);  // a post and a sign
  std::sort(left.begin(), left.end(),
            [](const TRect& a, const TRect& b) { return std::tie(a.Left, a.Top) < std::tie(b.Left, b.Top); });
  // The strip left of the post stays whole. The piece right of the post is cut only where the sign
  // crosses it, above at y 0..20 and below at y 40..100.
  const std::vector<TRect> expected = {{0, 0, 40, 100}, {60, 0, 100, 20}, {60, 40, 100, 100}};
  EXPECT_EQ(left, expected);
}

}  // namespace
}  // namespace pd
