// The built game folder holds everything the game asks for by name, and nothing that nothing
// asks for. It reads the folder the build made, not a fixture: a picture missing there ends the
// game on the screen that draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "app/content_list.h"
#include "data/asdb.h"
#include "data/map_loader.h"
#include "gui/gui_base.h"
#include "level/game_level.h"
#include "platform/paths.h"
#include "platform/text_util.h"

namespace pd {
namespace {
namespace fs = std::filesystem;

// Shipped before the code that asks for them is in the game; each goes from this list into
// the code's own tables when its subsystem arrives.
const std::set<std::string> ShippedAhead = {
    "sharetext",                                  // the exit promotion page
    "ramp_full_l", "ramp_full_r",                 // the levels after the eleventh
};

struct TShipped {
  std::set<std::string> Images, Fonts, Others;  // lower-case names
  std::vector<std::string> ImageOrder, FontOrder;  // as the stores number them
};

class ShippedContent : public ::testing::Test {
 protected:
  void SetUp() override {
    Previous = fs::current_path();
    fs::current_path(PD_GAME_DIR);
    for (const char* file : {"Data\\data.vda", "Data\\gdata.vda"}) {
      TASDb archive(ResolvePath(file), opReadOnly);
      ASSERT_TRUE(archive.Open()) << file;
      for (int i = 0; i < archive.RecordCount(); ++i) {
        const std::string name = LowerCase(archive.RecordName(i));
        const int kind = archive.RecordKind(i);
        (kind == RecordKindImage ? Shipped.Images : kind == RecordKindFont ? Shipped.Fonts : Shipped.Others)
            .insert(name);
        if (kind == RecordKindImage) Shipped.ImageOrder.push_back(name);
        if (kind == RecordKindFont) Shipped.FontOrder.push_back(name);
      }
    }
  }
  void TearDown() override { fs::current_path(Previous); }

  // The levels from level 1 up to the first one missing: the game plays exactly those.
  std::vector<TMapLoader> Levels() {
    std::vector<TMapLoader> maps;
    for (int n = 1; FileExists(TGameLevel::MapFileName(n)); ++n) {
      TMapLoader map;
      EXPECT_TRUE(map.Load(TGameLevel::MapFileName(n)) && TGameLevel::MapUsable(map)) << "level " << n;
      maps.push_back(map);
    }
    return maps;
  }

  // The pictures and fonts the screens ask for: the screen file names them by their number in
  // the stores, which is their order in the archives.
  void AddScreenNames(std::set<std::string>& images, std::set<std::string>& fonts) {
    TGuiBase gui;
    std::string error;
    ASSERT_TRUE(gui.LoadFromFile(ResolvePath("Data\\gfx.vda"), error)) << error;
    auto byIndex = [](const std::vector<std::string>& order, int64_t i, std::set<std::string>& to) {
      if (i < 0) return;
      EXPECT_LT(size_t(i), order.size()) << "the screens name a record the archives do not have";
      if (size_t(i) < order.size()) to.insert(order[size_t(i)]);
    };
    auto walk = [&](auto& self, const TGuiControl& c) -> void {
      for (const char* property : {"ImageIndex", "IconIndex"}) {
        TGuiValue v;
        if (c.GetProperty(property, v) && std::holds_alternative<int64_t>(v))
          byIndex(Shipped.ImageOrder, std::get<int64_t>(v), images);
      }
      if (c.FindProperty("Font") >= 0) byIndex(Shipped.FontOrder, c.Font.FontIndex, fonts);
      if (c.FindProperty("DisabledFont") >= 0) byIndex(Shipped.FontOrder, c.DisabledFont.FontIndex, fonts);
      for (int i = 0; i < c.ChildCount(); ++i) self(self, *c.Child(i));
    };
    walk(walk, gui.Taskbar());
  }

  TShipped Shipped;
  fs::path Previous;
};

TEST_F(ShippedContent, EveryNameTheGameAsksForIsThere) {
  const TContentList wanted = RequiredContent();
  for (const std::string& name : wanted.Images) EXPECT_TRUE(Shipped.Images.count(LowerCase(name))) << "picture " << name;
  for (const std::string& name : wanted.Fonts) EXPECT_TRUE(Shipped.Fonts.count(LowerCase(name))) << "font " << name;
  for (const std::string& name : wanted.Particles) EXPECT_TRUE(Shipped.Others.count(LowerCase(name))) << "effect " << name;
  for (const std::string& file : wanted.Files) EXPECT_TRUE(FileExists(file)) << file;

  const std::vector<TMapLoader> levels = Levels();
  EXPECT_GE(levels.size(), 1u) << "no level 1";
  for (size_t i = 0; i < levels.size(); ++i)
    for (const std::string& name : TGameLevel::ImageNames(levels[i]))
      EXPECT_TRUE(Shipped.Images.count(LowerCase(name))) << "picture " << name << " of level " << i + 1;
}

TEST_F(ShippedContent, NothingIsShippedThatNothingAsksFor) {
  const TContentList wanted = RequiredContent();
  std::set<std::string> asked;
  for (const auto* list : {&wanted.Images, &wanted.Fonts, &wanted.Particles})
    for (const std::string& name : *list) asked.insert(LowerCase(name));
  for (const TMapLoader& map : Levels())
    for (const std::string& name : TGameLevel::ImageNames(map)) asked.insert(LowerCase(name));
  AddScreenNames(asked, asked);
  for (const auto* shipped : {&Shipped.Images, &Shipped.Fonts, &Shipped.Others})
    for (const std::string& name : *shipped)
      EXPECT_TRUE(asked.count(name) || ShippedAhead.count(name)) << name << " is shipped but nothing asks for it";
  for (const std::string& name : ShippedAhead)
    EXPECT_FALSE(asked.count(name)) << name << " is asked for now: take it off the list of names shipped ahead";
}

// A level after a gap is never reached: the game stops at the first missing number.
TEST_F(ShippedContent, LevelsAreNumberedWithoutGaps) {
  const size_t playable = Levels().size();
  for (const auto& entry : fs::directory_iterator(ResolvePath("data"))) {
    const std::string name = LowerCase(entry.path().filename().string());
    if (name.rfind("level", 0) != 0 || entry.path().extension() != ".map") continue;
    const int number = std::atoi(name.c_str() + 5);
    EXPECT_GE(number, 1) << name;
    EXPECT_LE(size_t(number), playable) << name << " comes after a missing level";
  }
}

}  // namespace
}  // namespace pd
