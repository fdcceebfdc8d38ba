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

// Where the data is found for an executable: beside it, in an install prefix, or in Debian's
// layout for games; a "Data" folder in any case makes a game folder, a file of that name not.
TEST_F(PathsTest, FindsTheGameFolderFromTheExecutablesPlace) {
  struct Case { const char* exe; const char* dataDir; const char* found; };
  const Case table[] = {
      {"portable/plotdefender", "portable/Data", "portable"},
      {"usr/bin/plotdefender", "usr/share/plotdefender/Data", "usr/share/plotdefender"},
      {"deb/games/plotdefender", "deb/share/games/plotdefender/Data", "deb/share/games/plotdefender"},
      {"opt/games/plotdefender", "opt/share/games/plotdefender/DATA", "opt/share/games/plotdefender"},
      {"lost/bin/plotdefender", "lost/share/other/Data", ""},
      {"flat/bin/plotdefender", "", ""},
  };
  for (const Case& c : table) {
    fs::create_directories((Dir / c.exe).parent_path());
    if (c.dataDir[0]) fs::create_directories(Dir / c.dataDir);
    const std::string want = c.found[0] ? (Dir / c.found).string() : "";
    EXPECT_EQ(GameFolderFor((Dir / c.exe).string()), want) << c.exe;
  }
  fs::create_directories(Dir / "filed/bin");
  fs::create_directories(Dir / "filed/share/plotdefender");
  std::ofstream(Dir / "filed/share/plotdefender/Data") << "x";
  EXPECT_EQ(GameFolderFor((Dir / "filed/bin/plotdefender").string()), "");
}

// An installed data folder stays as shipped even for a user who may write there (root); a
// portable or build folder is the player's own.
TEST_F(PathsTest, AnInstalledDataFolderIsNeverWrittenTo) {
  const std::pair<const char*, bool> table[] = {
      {"/usr/share/plotdefender", true},        {"/usr/share/games/plotdefender", true},
      {"/opt/pd/share/plotdefender/", true},    {"/home/a/plotdefender", false},
      {"/home/a/build/game", false},            {"/usr/share/games/other", false},
      {"/srv/games/plotdefender", false},
  };
  for (auto [dir, installed] : table) EXPECT_EQ(IsInstalledGameFolder(dir), installed) << dir;

  fs::create_directories(Dir / "prefix/share/plotdefender/Data");
  fs::current_path(Dir / "prefix/share/plotdefender");
  EXPECT_FALSE(GameFolderWritable());
  fs::current_path(Dir);
  EXPECT_TRUE(GameFolderWritable());
}

}  // namespace
}  // namespace pd
