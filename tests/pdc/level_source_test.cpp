/*
 * Compiles level sources into map data and checks the resulting positions, kinds and layers. It
 * also checks that bad statements are refused with file and line in the message, and how
 * ParseSvgSize reads an SVG's size and frame count.
 */
#include <gtest/gtest.h>

#include "pdc/level_test_util.h"
#include "pdc/levels/art_sizes.h"
#include "pdc/levels/level_source.h"
#include "platform/text_util.h"

namespace pdc {
namespace {

using test::FloorLevel;
using test::Rows;

const TArtSizes& NoArt() {
  static const TArtSizes art("/nonexistent");  // the sizes the art direction fixes
  return art;
}

TEST(LevelSource, CompilesGridTilesLinesAndWalkersToMapPositions) {
  // FloorLevel wraps these statements with the title, the floor grid, the clouds and the edge
  // walls. On row 26, "====" and "--" make two plank blocks.
  const std::string text = FloorLevel(
      "deco sunflower at 10,488\n"
      "tile 9 ramp_full_r at 600,300 z 3\n"
      "fruit 2 at 100,424\n"
      "player at 40,488 facing left\n"
      "monster e2+chase+climb step -1 at 300,488 z 7 path 200,488 400,488\n",
      Rows({{26, "......====--"}}));
  TCompiledLevel level;
  std::string error;
  ASSERT_TRUE(CompileLevelSource(text, "t.txt", NoArt(), level, error)) << error;
  const TMapData& map = level.Map;
  EXPECT_EQ(map.Title, pd::L1251("Тест"));
  EXPECT_EQ(map.Params, (std::vector<std::string>{"1", "", "cloud1"}));
  // Grid tiles in reading order: the plank row, then 25 floor blocks.
  ASSERT_EQ(map.Blocks.size(), 2u + 25u + 2u + 2u);  // and the two edge walls last
  // Positions are in pixels: the first plank, at column 6, has x 96, and its row has y 424.
  EXPECT_EQ(map.Blocks[0].X, 96);
  EXPECT_EQ(map.Blocks[0].Y, 424);
  EXPECT_EQ(map.Blocks[0].Kind, 1);
  EXPECT_EQ(map.Blocks[1].Image, "plank32");
  EXPECT_EQ(map.Blocks[1].X, 160);
  EXPECT_EQ(map.Blocks[2].Y, 488);
  EXPECT_EQ(map.Blocks[2].Image, "block_grass");
  // Statement tiles follow the grid blocks. The deco comes first with kind 0, and is placed so
  // that its 112 px height stands on y 488, at layer -10.
  EXPECT_EQ(map.Blocks[27].Kind, 0);           // the sunflower: 112 high, standing on 488
  EXPECT_EQ(map.Blocks[27].Y, 488 - 112);
  EXPECT_EQ(map.Blocks[27].Z, -10);
  EXPECT_EQ(map.Blocks[28].Kind, 9);
  EXPECT_EQ(map.Blocks[28].Z, 3);
  ASSERT_EQ(map.Fruits.size(), 1u);
  // The fruit's y is lifted 28 px above the given point.
  EXPECT_EQ(map.Fruits[0].Y, 424 - 28);
  ASSERT_EQ(map.Walkers.size(), 2u);
  // The player is the first walker, with kind -1.
  EXPECT_EQ(map.Walkers[0].Kind, -1);
  EXPECT_EQ(map.Walkers[0].Step, -1);
  EXPECT_EQ(map.Walkers[0].Y, 488 + 2 - 61);  // feet 2 px into the ground, 61 below the top
  EXPECT_EQ(map.Walkers[1].Kind, 2 | 32 | 64);
  EXPECT_EQ(map.Walkers[1].Z, 7);
  EXPECT_EQ(map.Walkers[1].Y, 488 + 2 - 48);  // the radish is 48 high
  // Waypoints are shifted like the walker itself: 488 + 2 - 48 = 442.
  EXPECT_EQ(map.Walkers[1].Points, (std::vector<TMapPathPoint>{{200, 442}, {400, 442}}));
  EXPECT_EQ(level.WalkerLines[1], 48);
}

TEST(LevelSource, RefusesBadSourcesWithTheLine) {
  struct TCase { std::string Text; std::string Error; };
  const std::string player = "player at 40,488 facing right\nmonster e1 step 1 at 300,488\n";
  const TCase cases[] = {
      {"active 2\nclouds c\nbackground b\n", "t.txt:3: the level needs exactly one \"player\" line, it has 0"},
      {"clouds c\nbackground b\n" + player, "the level has no \"active N\" line"},
      {"active 2\nbackground b\n" + player, "the level has no \"clouds IMAGE\" line"},
      {"active two\n", "t.txt:1: active monsters \"two\" is not a whole number"},
      {"active 0\n", "t.txt:1: at least one monster must be active"},
      {"legend X 12 block_grass\n", "t.txt:1: tile kind must be 0..9"},
      {"legend X 4 Fruit1\n", "not a whole number of 16 px cells"},
      {"legend X 4 no_such_picture\n", "no picture \"no_such_picture\""},
      {"fruit 5 at 1,2\n", "fruit kind must be 1..4"},
      {"monster e9 step 1 at 1,2\n", "monster kind 9 is not one of e1..e6"},
      {"monster e1+fly step 1 at 1,2\n", "unknown monster flag \"fly\""},
      {"monster e1 step 1 at 1,2 path 3;4\n", "waypoint \"3;4\" is not X,Y"},
      {"player at 1,2 facing up\n", "facing must be left or right"},
      {"grid 0 8\nXX\nend\n", "t.txt:2: 'X' in column 1 has no legend"},
      {"legend G 4 block_grass\ngrid 0 8\nGG\nG.\nend\n", "t.txt:4: the 'G' tile at column 1 needs 2x2 cells"},
      {"legend G 4 block_grass\ngrid 0 8\nGG\n", "the grid has no \"end\""},
      {"frobnicate\n", "t.txt:1: unknown statement \"frobnicate\""},
  };
  // Each error must contain its expected text, and several of these texts carry the file and line
  // of the bad statement.
  for (const TCase& c : cases) {
    TCompiledLevel level;
    std::string error;
    EXPECT_FALSE(CompileLevelSource(c.Text, "t.txt", NoArt(), level, error)) << c.Text;
    EXPECT_NE(error.find(c.Error), std::string::npos) << c.Text << "\n got: " << error;
  }
}

TEST(ArtSizes, ReadTheRootSizeAndTheFrameGroups) {
  // Width accepts a px suffix and single quotes, and Frames counts the frame-N groups. A root
  // without width and height is refused even when it has a viewBox, and so is text that is not
  // SVG.
  auto size = ParseSvgSize(
      "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48px\" height='48'"
      " viewBox=\"0 0 48 48\"><g id=\"frame-0\"/><g id=\"frame-1\"/></svg>");
  ASSERT_TRUE(size);
  EXPECT_EQ(size->Width, 48);
  EXPECT_EQ(size->Height, 48);
  EXPECT_EQ(size->Frames, 2);
  EXPECT_FALSE(ParseSvgSize("<svg viewBox=\"0 0 4 4\"></svg>"));
  EXPECT_FALSE(ParseSvgSize("not svg"));
}

}  // namespace
}  // namespace pdc
