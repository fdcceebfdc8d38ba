/*
 * Runs BuildLevels end to end on a throwaway tree under the system temp folder. Each test writes
 * level sources into content/levels, builds into game/data, then checks which .map files appear,
 * what the game's map loader and DescribeMap read back, and what error a bad level gives. SetUp
 * clears and recreates the tree before every test and TearDown removes it, so no test sees
 * another's files.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "data/map_loader.h"
#include "pdc/level_test_util.h"
#include "pdc/levels/level_step.h"

namespace pdc {
namespace {

namespace fs = std::filesystem;

class LevelStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's trees.
    Root = fs::temp_directory_path() / ("pdc_level_step_test_" + std::to_string(::getpid()));
    fs::remove_all(Root);
    fs::create_directories(Root / "content" / "levels");
  }
  void TearDown() override { fs::remove_all(Root); }
  // Written a while ago, so that a build now is clearly newer.
  void Write(const std::string& name, const std::string& text) {
    const fs::path file = Root / "content" / "levels" / name;
    std::ofstream(file) << text;
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(10));
  }
  bool Build(std::string& error) {
    // The content folder and the game folder; the build puts its maps under game/data, where the
    // tests look for them.
    return BuildLevels({(Root / "content").string(), (Root / "game").string(), {}}, error);
  }
  fs::path Root;
};

const std::string Good = test::FloorLevel(
    "player at 40,488 facing right\nmonster e2 step 1 at 400,488 path 400,488 700,488\n");

TEST_F(LevelStepTest, CompilesEveryLevelIntoTheDataFolderAndSkipsWhatIsUpToDate) {
  Write("level1.txt", Good);
  Write("level12.txt", Good);
  // A file whose text is no level must neither fail the build nor produce notes.map.
  Write("notes.txt", "not a level");
  std::string error;
  ASSERT_TRUE(Build(error)) << error;
  const fs::path map = Root / "game" / "data" / "level1.map";
  ASSERT_TRUE(fs::exists(map));
  EXPECT_TRUE(fs::exists(Root / "game" / "data" / "level12.map"));
  EXPECT_FALSE(fs::exists(Root / "game" / "data" / "notes.map"));
  pd::TMapLoader loader;
  ASSERT_TRUE(loader.Load(map.string()));
  EXPECT_EQ(loader.Monsters.size(), 2u);

  // Building again with unchanged sources must leave the map's write time exactly as it was, so
  // the up-to-date check skipped it.
  const auto built = fs::last_write_time(map);
  ASSERT_TRUE(Build(error)) << error;
  EXPECT_EQ(fs::last_write_time(map), built);

  std::string describe;
  ASSERT_TRUE(DescribeMap(map.string(), describe, error)) << error;
  // The source places this monster at 400,488, but the map describes it at 400,442, so this checks
  // the compiler's conversion and not a copy of the source.
  EXPECT_NE(describe.find("monster kind 2 at 400,442"), std::string::npos) << describe;
}

TEST_F(LevelStepTest, ABadLevelStopsTheBuildWithItsLineAndLeavesNoMap) {
  Write("level2.txt", test::FloorLevel("player at 40,300 facing right\nmonster e2 step 1 at 400,488\n"));
  std::string error;
  EXPECT_FALSE(Build(error));
  EXPECT_NE(error.find("content/levels/level2.txt:44: the farmer's start"), std::string::npos) << error;
  // A failed level must leave no partial map behind.
  EXPECT_FALSE(fs::exists(Root / "game" / "data" / "level2.map"));
}

}  // namespace
}  // namespace pdc
