// Drawing a picture in its visible parts, and a backdrop less what will cover it.
#include <gtest/gtest.h>

#include "platform/image_parts.h"
#include "platform/recording_canvas.h"

namespace pd {
namespace {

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
  for (const TCase& c : {TCase{mirNone, 220, 110, 260, 150}, TCase{mirHorizontal, 340, 110, 380, 150},
                         TCase{mirVertical, 220, 150, 260, 190}}) {
    ASSERT_EQ(VisibleParts(image, 1, dest, TColor4{}, c.Mirror, d, 4), 1);
    EXPECT_FLOAT_EQ(d[0].Source.Left, 110) << "pattern 1 starts at texel 100";
    EXPECT_FLOAT_EQ(d[0].Source.Top, 5);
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
  const std::vector<TRect> hidden = {{0, 500, 800, 600}, {100, 480, 300, 520}, {240, 172, 560, 560}, {-50, 0, 10, 20}};
  std::vector<TRect> left;
  UncoveredRects(area, hidden, left);
  for (int y = 0; y < 600; y += 7)
    for (int x = 0; x < 800; x += 7) {
      int inLeft = 0, inHidden = 0;
      for (const TRect& r : left) inLeft += x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
      for (const TRect& r : hidden) inHidden += x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
      ASSERT_EQ(inLeft, inHidden ? 0 : 1) << x << "," << y;
    }
}

TEST(ImageParts, TheRecordingCanvasCountsOnlyTheFilledPixels) {
  TRecordingCanvas canvas;
  TImage backdrop = WithParts({});
  backdrop.PatternWidth = 800, backdrop.PatternHeight = 600, backdrop.PatternCount = 1, backdrop.Columns = 1;
  canvas.DrawBeneath(backdrop, 0, 0, 1, {{0, 500, 800, 600}});
  EXPECT_DOUBLE_EQ(canvas.Filled, 800.0 * 500);
  canvas.Filled = 0;
  canvas.Draw(WithParts({{0, 0, 10, 10}, {90, 40, 100, 50}}), -5, 0, 0, 1284);  // half of one part off-screen
  EXPECT_NEAR(canvas.Filled, 50.0 + 100.0, 1e-3);
}

}  // namespace
}  // namespace pd
