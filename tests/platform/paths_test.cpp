#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/paths.h"

namespace pd {
namespace {
namespace fs = std::filesystem;

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Old = fs::current_path();
    Dir = fs::temp_directory_path() / ("pd_paths_" + std::to_string(::getpid()));
    fs::create_directories(Dir / "Data");
    fs::create_directories(Dir / "data2");
    std::ofstream(Dir / "Data" / "data.vda") << "x";
    std::ofstream(Dir / "data2" / "Level1.map") << "x";
    fs::current_path(Dir);
  }
  void TearDown() override {
    fs::current_path(Old);
    fs::remove_all(Dir);
  }
  fs::path Old, Dir;
};

TEST_F(PathsTest, ComponentsMatchIgnoringCase) {
  const std::pair<const char*, const char*> table[] = {
      {"Data\\data.vda", "Data/data.vda"},     {"data\\DATA.VDA", "Data/data.vda"},
      {".\\data2\\level1.map", "data2/Level1.map"}, {"DATA/data.vda", "Data/data.vda"},
      {"data\\data1.vda", "Data/data1.vda"},   // not there yet: the last part as written
      {"Config.cfg", "Config.cfg"},            {"nowhere\\x.txt", "nowhere/x.txt"},
  };
  for (auto [game, real] : table) EXPECT_EQ(ResolvePath(game), real) << game;
  EXPECT_TRUE(FileExists("data\\Data.Vda"));
  EXPECT_FALSE(FileExists("data"));  // a folder is not a file
  EXPECT_FALSE(FileExists("Data\\gdata.vda"));
}

TEST_F(PathsTest, FindsTheGameFolderFromTheWorkingDirectory) {
  EXPECT_TRUE(ChangeToGameFolder());
  EXPECT_EQ(fs::current_path(), Dir);
}

}  // namespace
}  // namespace pd
