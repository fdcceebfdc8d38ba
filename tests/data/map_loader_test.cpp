#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "data/archive_bytes.h"
#include "data/map_bytes.h"
#include "data/map_loader.h"

namespace pd {
namespace {

test::TMapBytes SampleMap() {
  test::TMapBytes m;
  m.Header({"3", "", "cloud1"}, "bg_morning")
      .Int(3)
      .Block(0, 488, 0, 4, "block_grass")
      .Block(100, 400, 0, 1, "plank64")
      .Block(200, 440, 0, 2, "Spring1")
      .Int(2)
      .Fruit(10, 20, 5, 1)
      .Fruit(30, 40, 5, 4)
      .Int(3)
      .Monster(50, 60, 10, -1, -1, {})
      .Monster(70, 80, 10, 1, 1, {{1, 2}, {3, 4}, {5, 6}})
      .Monster(90, 100, 10, 34, -1, {});
  return m;
}

TEST(MapLoader, StoresEveryListFromTheLastSlotBackwards) {
  const auto bytes = SampleMap().Bytes;
  TMapLoader map;
  EXPECT_TRUE(map.LoadFromMemory(bytes.data(), bytes.size()));
  EXPECT_EQ(map.Error, "");
  EXPECT_EQ(map.Title, "Test");
  EXPECT_EQ(map.Width, 800);
  EXPECT_EQ(map.Params, (std::vector<std::string>{"3", "", "cloud1"}));
  EXPECT_EQ(map.BackgroundName, "bg_morning");
  ASSERT_EQ(map.Blocks.size(), 3u);
  EXPECT_EQ(map.Blocks[2].ImageName, "block_grass");  // first in the file, highest index
  EXPECT_EQ(map.Blocks[0].ImageName, "Spring1");
  EXPECT_EQ(map.Blocks[0].Kind, 2);
  EXPECT_EQ(map.Blocks[1].Y, 400);
  ASSERT_EQ(map.Fruits.size(), 2u);
  EXPECT_EQ(map.Fruits[1].Kind, 1);
  EXPECT_EQ(map.Fruits[0].Kind, 4);
  ASSERT_EQ(map.Monsters.size(), 3u);
  EXPECT_EQ(map.Monsters[2].Kind, -1);
  EXPECT_EQ(map.Monsters[1].Kind, 1);
  EXPECT_EQ(map.Monsters[1].Points, (std::vector<TMapPoint>{{5, 6}, {3, 4}, {1, 2}}));
  EXPECT_TRUE(map.Monsters[0].Points.empty());
  EXPECT_EQ(map.Monsters[0].Kind, 34);
}

TEST(MapLoader, ClearGoesBackToAnEmptyEightHundredBySixHundredMap) {
  const auto bytes = SampleMap().Bytes;
  TMapLoader map;
  map.LoadFromMemory(bytes.data(), bytes.size());
  map.Width = 1;
  map.Clear();
  EXPECT_EQ(map.Width, 800);
  EXPECT_EQ(map.Height, 600);
  EXPECT_TRUE(map.Params.empty() && map.Blocks.empty() && map.Fruits.empty() && map.Monsters.empty());
  EXPECT_TRUE(map.Title.empty() && map.BackgroundName.empty());
}

// A map cut anywhere is a damaged file, not a smaller level: the reader says where it ended
// and never reads or sizes beyond what is there.
TEST(MapLoader, EveryTruncationIsReportedAndReadsNoMoreThanIsThere) {
  const auto bytes = SampleMap().Bytes;
  for (size_t n = 0; n <= bytes.size(); ++n) {
    TMapLoader map;
    const bool whole = n == bytes.size();
    EXPECT_EQ(map.LoadFromMemory(bytes.data(), n), whole) << n;
    EXPECT_EQ(map.Error.empty(), whole) << n;
    EXPECT_LE(map.Blocks.size(), 3u);
    EXPECT_LE(map.Monsters.size(), 3u);
    for (const auto& m : map.Monsters) EXPECT_LE(m.Points.size(), 3u);
    if (n == bytes.size()) {
      EXPECT_EQ(map.Monsters.size(), 3u);
    }
  }
}

// The part of the file it ended in, whether a field is cut or a count promises more entries
// than the bytes left can hold. SampleMap's parts: the title [0, 5), the field size [5, 13),
// the parameters [13, 27), the background name [27, 38), the blocks [38, 118), the fruit
// [118, 162), the monsters [162, 253).
TEST(MapLoader, AFileThatEndsEarlyNamesThePartItEndsIn) {
  const auto bytes = SampleMap().Bytes;
  ASSERT_EQ(bytes.size(), 253u);
  struct TCase { size_t Size; const char* Part; };
  const TCase cases[] = {{0, "title"},        {3, "title"},   {7, "field size"}, {14, "parameters"},
                         {22, "parameters"},  {30, "background name"},          {40, "blocks"},
                         {110, "blocks"},     {120, "fruit"}, {160, "fruit"},    {164, "monsters"},
                         {200, "monsters"},   {252, "monsters"}};
  for (const TCase& c : cases) {
    TMapLoader map;
    EXPECT_FALSE(map.LoadFromMemory(bytes.data(), c.Size)) << c.Size;
    EXPECT_EQ(map.Error, std::string("the file ends inside the ") + c.Part) << c.Size;
  }
  // Three monsters promised, two there.
  std::vector<uint8_t> two(bytes.begin(), bytes.end() - 21);
  TMapLoader map;
  EXPECT_FALSE(map.LoadFromMemory(two.data(), two.size()));
  EXPECT_EQ(map.Error, "the file ends inside the monsters");
  // A good load after a bad one says nothing is wrong.
  EXPECT_TRUE(map.LoadFromMemory(bytes.data(), bytes.size()));
  EXPECT_EQ(map.Error, "");
}

TEST(MapLoader, NegativeAndHugeCountsAreBoundedByTheBytesLeft) {
  struct TCase { int32_t Count; size_t Blocks; };
  const TCase cases[] = {{-1, 0}, {INT32_MIN, 0}, {0, 0}, {INT32_MAX, 1}, {1000000, 1}};
  for (const TCase& c : cases) {
    test::TMapBytes m;
    m.Header({"1", "", "c"}, "bg").Int(c.Count).Block(1, 2, 3, 4, "x").Int(0).Int(0);
    TMapLoader map;
    map.LoadFromMemory(m.Bytes.data(), m.Bytes.size());
    EXPECT_EQ(map.Blocks.size(), c.Blocks) << c.Count;
  }
  test::TMapBytes params;
  params.Str("t").Int(800).Int(600).Int(INT32_MAX).Str("only");
  TMapLoader map;
  map.LoadFromMemory(params.Bytes.data(), params.Bytes.size());
  EXPECT_LE(map.Params.size(), 5u);
}

TEST(MapLoader, LoadReadsAFileAndReportsOneThatIsMissing) {
  test::TTempDir temp;
  const std::filesystem::path dir = temp.Path;
  const auto file = dir / "level7.map";
  const auto bytes = SampleMap().Bytes;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  TMapLoader map;
  EXPECT_TRUE(map.Load(file.string()));
  EXPECT_EQ(map.Blocks.size(), 3u);
  EXPECT_FALSE(map.Load((dir / "nothing.map").string()));
  // A file that ends early fails to load like one that cannot be read.
  const auto cut = dir / "level8.map";
  std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size() - 1));
  EXPECT_FALSE(map.Load(cut.string()));
  EXPECT_EQ(map.Error, "the file ends inside the monsters");
}

}  // namespace
}  // namespace pd
