// The pictures the menu, story and end-of-game screens place by hand, from content/ as the
// normal build renders them: they must fit where the frame drawing puts them.
#include <gtest/gtest.h>

#include <string>

#include "pdc/art/svg_render.h"
#include "pdc/levels/art_sizes.h"

namespace pdc {
namespace {

const std::string ArtDir = std::string(PD_CONTENT_DIR) + "/art/";

struct TPlacedPicture {
  const char* Name;
  int Width, Height;
};

// Help pages are drawn at (411, 270) over the menu; story pages centred at y = 10 above three
// lines of text whose block starts near y = 434; the end-of-game scene covers the screen.
const TPlacedPicture Placed[] = {
    {"helpscreen1", 360, 300}, {"helpscreen2", 360, 300}, {"helpscreen3", 360, 300}, {"helpscreen4", 360, 300},
    {"preh0", 600, 420},       {"preh1", 600, 420},       {"preh2", 600, 420},       {"preh3", 600, 420},
    {"endgame_bg", 800, 600},  {"endgame", 800, 600},
};

TEST(ScreenArt, ShippedAtTheSizeTheScreensPlaceThem) {
  const TArtSizes art(PD_CONTENT_DIR);
  for (const TPlacedPicture& p : Placed) {
    SCOPED_TRACE(p.Name);
    EXPECT_TRUE(art.Shipped(p.Name));
    const auto size = art.Find(p.Name);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->Width, p.Width);
    EXPECT_EQ(size->Height, p.Height);
    EXPECT_EQ(size->Frames, 1);
  }
}

uint8_t Alpha(const pd::TImagePixels& image, int x, int y) {
  return uint8_t(image.Argb[size_t(y) * size_t(image.Width) + size_t(x)] >> 24);
}

// Clouds fly between the two end-of-game layers: the backdrop hides the level completely, the
// foreground leaves the sky open where the clouds drift and stands solid on the ground.
TEST(ScreenArt, EndOfGameSkyIsOpenBetweenItsLayers) {
  pd::TImagePixels back, front;
  std::string error;
  ASSERT_TRUE(RenderSvgSheet(ArtDir + "endgame_bg.svg", back, error)) << error;
  ASSERT_TRUE(RenderSvgSheet(ArtDir + "endgame.svg", front, error)) << error;
  int notOpaque = 0;
  for (int y = 0; y < back.Height; ++y)
    for (int x = 0; x < back.Width; ++x) notOpaque += Alpha(back, x, y) != 255;
  EXPECT_EQ(notOpaque, 0);
  int covered = 0;
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < front.Width; ++x) covered += Alpha(front, x, y) != 0;
  EXPECT_EQ(covered, 0) << "the top of the foreground hides the clouds";
  for (int x = 0; x < front.Width; x += 40) EXPECT_EQ(Alpha(front, x, front.Height - 1), 255) << x;
}

}  // namespace
}  // namespace pdc
