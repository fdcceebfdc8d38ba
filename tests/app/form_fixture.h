#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/main_window.h"
#include "app/test_host.h"
#include "platform/text_util.h"

namespace pd::test {

// A main window on the test host, with the pictures and fonts the frame loop draws by name.
class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    MakeGameFolder();
    Form = std::make_unique<TForm1>(Host);
    // As a new game leaves them: the level drawing reads both.
    Form->SetScore(0);
    Form->SetLives(3);
    Host.Events = Form.get();
    for (const char* name : {"bg", "back", "helpscreen1", "helpscreen2", "helpscreen3", "helpscreen4",
                             "preh0", "preh1", "preh2", "preh3", "endgame_bg", "endgame"})
      AddImage(name, std::string(name).rfind("preh", 0) == 0 ? 600 : 800, 420);
    for (const char* name : {"menufont", "font_buttons", "tfont"}) AddFont(name);
    Canvas().Calls.clear();
  }
  void TearDown() override {
    Form.reset();
    ResetGameGlobals();
    std::filesystem::current_path(PreviousFolder);
    std::filesystem::remove_all(GameFolder);
  }

  // A game folder of twenty empty levels (no tiles, no monsters) to play in.
  void MakeGameFolder() {
    PreviousFolder = std::filesystem::current_path();
    GameFolder = std::filesystem::temp_directory_path() / "pd_form_test";
    std::filesystem::remove_all(GameFolder);
    std::filesystem::create_directories(GameFolder / "data");
    // Title, 800x600, parameters "1", "", "fly", no background, no blocks, fruit or monsters.
    const unsigned char map[] = {0, 0x20, 3, 0, 0, 0x58, 2, 0, 0, 3, 0, 0, 0, 1, '1', 0, 3, 'f', 'l', 'y',
                                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int n = 1; n <= 20; ++n)
      std::ofstream(GameFolder / "data" / ("level" + std::to_string(n) + ".map"), std::ios::binary)
          .write(reinterpret_cast<const char*>(map), sizeof map);
    std::filesystem::current_path(GameFolder);
  }

  void AddImage(const std::string& name, int w, int h) {
    TImage image;
    image.Name = name;
    image.PatternWidth = w;
    image.PatternHeight = h;
    image.PatternCount = 1;
    image.TextureWidth = w;
    image.TextureHeight = h;
    image.Texture = 1;
    Form->Images.Add(image);
  }
  // Every character 10 px wide, cells 20 px high.
  void AddFont(const std::string& name) {
    TFont font;
    font.Name = name;
    font.CellHeight = 20;
    for (auto& g : font.Glyphs) g.Advance = 10;
    Form->Fonts.Add(font);
  }
  // One frame tick `ms` milliseconds after the previous one.
  void Tick(uint32_t ms = 5) {
    Host.Now += ms;
    Form->TimerTimer();
  }
  void Release(uint8_t key) {
    Form->FormKeyDown(key);
    Form->FormKeyUp(key);
  }
  TRecordingCanvas& Canvas() { return Host.Canvas(); }

  TTestHost Host;
  std::unique_ptr<TForm1> Form;
  std::filesystem::path GameFolder, PreviousFolder;
};

}  // namespace pd::test
