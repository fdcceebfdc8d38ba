#pragma once
// A level in a temporary game folder: maps are written to ./data, images and fonts are made
// with the sizes the level code reads.
#include <filesystem>
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/archive_bytes.h"
#include "data/map_bytes.h"
#include "level/game_level.h"
#include "level/score_lives.h"
#include "objects/world_fixture.h"
#include "platform/font_store.h"

namespace pd::test {

class TLevelWorld : public TWorld {
 public:
  std::string ScoreText = EncodeNumber(0);
  std::string LivesText = EncodeNumber(3);
  bool LevelComplete = false;
  bool LifeLost = false;
  std::array<uint8_t, 256> KeyDown{};
  std::vector<std::string> Sounds;  // every sound the level was asked to play
  TFontStore Fonts{&Device};
  TGameLevel Level{Engine, TLevelLinks{ScoreText, LivesText, LevelComplete, Fonts, &LifeLost, &KeyDown,
                                       [this](std::string_view name) { Sounds.emplace_back(name); }}};

  TLevelWorld() : Folder(GameDir.Path) {
    std::filesystem::create_directories(Folder / "data");
    Previous = std::filesystem::current_path();
    std::filesystem::current_path(Folder);
    for (const char* name : {"block_grass", "crate"}) AddImage(name, 32, 32);
    AddImage("plank64", 64, 16, 3);
    AddImage("Spring1", 48, 48, 6);
    AddImage("cloud1", 160, 80);
    AddImage("bg_morning", 800, 600);
    AddImage("heart", 24, 24);
    for (int i = 1; i <= 4; ++i) AddImage("Fruit" + std::to_string(i), 28, 28);
    for (const char* name : {"bonus6b", "bonus11b", "bonus12b", "bonus14b"}) AddImage(name, 32, 32);
    AddFarmerImages();
    AddFont("small");  // the first font: the bonus seconds
    AddFont("tfont");
  }
  ~TLevelWorld() { std::filesystem::current_path(Previous); }

  void AddFont(const std::string& name) {
    TFont font;
    font.Name = name;
    font.CellHeight = 20;
    for (auto& g : font.Glyphs) g.Advance = 10;  // every text is 10 px per character
    Fonts.Add(font);
  }

  void WriteMap(int number, const TMapBytes& map) {
    std::ofstream out(Folder / "data" / ("level" + std::to_string(number) + ".map"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(map.Bytes.data()), std::streamsize(map.Bytes.size()));
  }

  // A small level: a floor, a plank, a spring, a decoration, three fruit (one of an unknown
  // kind), the player's start and five monsters.
  static TMapBytes SampleLevel(const std::string& activeLimit = "2") {
    TMapBytes m;
    m.Header({activeLimit, "", "cloud1"}, "bg_morning")
        .Int(5)
        .Block(0, 488, 0, 4, "block_grass")
        .Block(32, 488, 0, 4, "block_grass")
        .Block(100, 400, 0, 1, "plank64")
        .Block(300, 440, 0, 2, "Spring1")
        .Block(500, 440, -10, 0, "sunflower")
        .Int(3)
        .Fruit(110, 372, 5, 1)
        .Fruit(200, 300, 5, 7)
        .Fruit(400, 300, 5, 3)
        .Int(6)
        .Monster(100, 200, 10, 1, 1, {{100, 446}, {300, 446}})
        .Monster(64, 429, 20, -1, -1, {})
        .Monster(300, 200, 10, 2, -1, {{300, 442}})
        .Monster(310, 200, 10, 1, 1, {})
        .Monster(320, 200, 10, 33, 1, {})
        .Monster(330, 200, 10, 2, 1, {});
    return m;
  }

 private:
  TTempDir GameDir;  // a folder of its own: tests run in parallel processes
  std::filesystem::path Folder, Previous;
};

}  // namespace pd::test
