/*
 * Round-trips a hand-built TMapData through WriteMapBytes and checks the bytes two ways: the
 * game's own TMapLoader must accept them, and ReadMapStrict must give the same data back. Sample
 * provides three blocks and two walkers, one with a three-point path. The later tests change
 * copies of it or of its bytes to check each refusal of the strict reader and the writer's length
 * limits.
 */
#include <gtest/gtest.h>

#include "data/map_loader.h"
#include "pdc/levels/map_data.h"

namespace pdc {
namespace {

TMapData Sample() {
  TMapData map;
  map.Title = "T";
  map.Params = {"3", "", "cloud1"};
  map.Background = "bg_morning";
  map.Blocks = {{0, 488, 0, 4, "block_grass"}, {96, 424, 0, 1, "plank64"}, {10, 20, -10, 0, "fence"}};
  map.Fruits = {{1, 2, 5, 1, 0}, {3, 4, 5, 4, 0}};
  // The second walker's three points let the tests see that the written path order is reversed.
  map.Walkers = {{40, 429, 20, -1, 1, {}}, {300, 442, 10, 2, -1, {{200, 442}, {400, 442}, {300, 300}}}};
  return map;
}

TEST(MapData, WritesWhatTheGamesLoaderReadsInItsReversedOrder) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(WriteMapBytes(Sample(), bytes, error)) << error;
  pd::TMapLoader game;
  ASSERT_TRUE(game.LoadFromMemory(bytes.data(), bytes.size())) << game.Error;
  EXPECT_EQ(game.Params, Sample().Params);
  // The game's loader sees everything in reverse: block_grass, first in Sample, ends at index 2,
  // and the first walker (with kind -1) becomes Monsters[1].
  ASSERT_EQ(game.Blocks.size(), 3u);
  EXPECT_EQ(game.Blocks[2].ImageName, "block_grass");
  EXPECT_EQ(game.Blocks[0].ImageName, "fence");
  ASSERT_EQ(game.Monsters.size(), 2u);
  EXPECT_EQ(game.Monsters[1].Kind, -1);
  // The second walker's path comes back reversed too: its last point 300,300 is read first and its
  // first point 200,442 last.
  EXPECT_EQ(game.Monsters[0].Points.front(), (pd::TMapPoint{300, 300}));
  EXPECT_EQ(game.Monsters[0].Points.back(), (pd::TMapPoint{200, 442}));

  TMapData back;
  // The strict reader undoes the reversal, so points and block images match Sample in its own
  // order.
  ASSERT_TRUE(ReadMapStrict(bytes, back, error)) << error;
  EXPECT_EQ(back.Walkers[1].Points, Sample().Walkers[1].Points);
  EXPECT_EQ(back.Blocks[1].Image, "plank64");
}

TEST(MapData, TheStrictReaderRefusesBadFilesWithAReason) {
  std::vector<uint8_t> good;
  std::string error;
  ASSERT_TRUE(WriteMapBytes(Sample(), good, error));
  // Returns a copy with v written little-endian over four bytes at offset at, so -1 becomes FF FF
  // FF FF.
  auto with = [](std::vector<uint8_t> b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
    return b;
  };
  const size_t paramCount = 2 + 4 + 4;  // after the title "T", width and height
  struct TCase { std::vector<uint8_t> Bytes; std::string Error; };
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  TMapData fewParams = Sample();
  fewParams.Params = {"3", ""};
  std::vector<uint8_t> few;
  // The error is ignored here: the writer accepts two parameters and a word as a parameter, and
  // only the strict reader refuses them.
  WriteMapBytes(fewParams, few, error);
  TMapData badParam = Sample();
  badParam.Params[0] = "three";
  std::vector<uint8_t> bad;
  WriteMapBytes(badParam, bad, error);
  const TCase cases[] = {
      {{}, "file ends inside the title"},
      {std::vector<uint8_t>(good.begin(), good.begin() + 20), "file ends inside"},
      {std::vector<uint8_t>(good.begin(), good.end() - 1), "file ends inside a monster's path"},
      {with(good, paramCount, -1), "the parameter count is negative"},
      {with(good, paramCount, 1000000), "the parameter count 1000000 is more than"},
      {trailing, "1 bytes follow the last monster"},
      {few, "only 2 parameters"},
      {bad, "parameter 0 (active monsters) \"three\" is not a whole number"},
  };
  for (const TCase& c : cases) {
    TMapData map;
    EXPECT_FALSE(ReadMapStrict(c.Bytes, map, error)) << c.Error;
    EXPECT_NE(error.find(c.Error), std::string::npos) << "got: " << error;
  }
}

TEST(MapData, ValuesTooLongForTheirFieldsAreRefused) {
  TMapData map = Sample();
  // A 256-character image name and a 256-point path are each refused by the writer itself, before
  // any bytes could reach a reader.
  map.Blocks[0].Image = std::string(256, 'x');
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_FALSE(WriteMapBytes(map, bytes, error));
  map = Sample();
  map.Walkers[1].Points.resize(256);
  EXPECT_FALSE(WriteMapBytes(map, bytes, error));
}

}  // namespace
}  // namespace pdc
