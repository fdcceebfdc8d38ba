#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/main_window.h"
#include "app/test_host.h"
#include "data/archive_bytes.h"
#include "data/map_bytes.h"
#include "platform/text_util.h"

namespace pd::test {

// A main window on the test host, started in a game folder of empty archives and twenty empty
// levels, with the pictures and fonts the frame loop draws by name added afterwards, and the
// score and lives of a new game.
class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    std::filesystem::create_directories(GameDir.File("Data"));
    WriteFile(GameDir.File("Data/data.vda"), MakeArchive({}));
    WriteFile(GameDir.File("Data/gdata.vda"), MakeArchive({}));
    CopyScreenFile(GameDir.File("Data/gfx.vda"));
    WriteEmptyLevels();
    Previous = std::filesystem::current_path();
    std::filesystem::current_path(GameDir.Path);
    // The player's own files (the unsent scores among them) stay out of the tester's home.
    if (const char* data = std::getenv("XDG_DATA_HOME")) PreviousDataHome = data;
    ::setenv("XDG_DATA_HOME", GameDir.File("user-data").c_str(), 1);
    Form = std::make_unique<TForm1>(Host);
    Form->FinishStartup();  // what the first frame would read
    Form->SetScore(0);
    Form->SetLives(3);
    Host.Events = Form.get();
    AddFramePictures();
    Canvas().Calls.clear();
  }
  void AddFramePictures() {
    for (const char* name : {"bg", "back", "helpscreen1", "helpscreen2", "helpscreen3", "helpscreen4",
                             "preh0", "preh1", "preh2", "preh3", "endgame_bg", "endgame"})
      AddImage(name, std::string(name).rfind("preh", 0) == 0 ? 600 : 800, 420);
    AddImage("floor", 800, 32);
    AddImage("heart", 24, 24);
    for (const char* name : {"menufont", "font_buttons", "tfont"}) AddFont(name);
  }
  void TearDown() override {
    Form.reset();
    ResetGameGlobals();
    std::filesystem::current_path(Previous);
    if (PreviousDataHome) ::setenv("XDG_DATA_HOME", PreviousDataHome->c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
  }

  // Levels without monsters to play in: parameters "1", "", "fly", no background, a floor
  // ("floor", 800x32 at y 500) and the farmer's start above it.
  void WriteEmptyLevels() {
    std::filesystem::create_directories(GameDir.File("data"));
    TMapBytes map;
    map.Header({"1", "", "fly"}, "").Int(1).Block(0, 500, 0, 4, "floor").Int(0).Int(1).Monster(300, 400, 10, -1, 1, {});
    for (int n = 1; n <= 20; ++n)
      std::ofstream(GameDir.File("data/level" + std::to_string(n) + ".map"), std::ios::binary)
          .write(reinterpret_cast<const char*>(map.Bytes.data()), std::streamsize(map.Bytes.size()));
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
  // A left click on the middle of a control, as the window reports it.
  void Click(const std::string& name) {
    TGuiControl* c = Form->GuiBase.FindControl(name);
    ASSERT_NE(c, nullptr) << name;
    ASSERT_TRUE(c->Visible()) << name;
    const TRect r = c->ScreenRect();
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    Form->OnMouseMove(0, x, y);
    Form->OnMouseDown(mbLeft, ssLeft, x, y);
    Form->OnClick();
    Form->OnMouseUp(mbLeft, 0, x, y);
  }
  void Tick(uint32_t ms = 5) {
    Host.Now += ms;
    Form->TimerTimer();
  }
  // Level 1 entered and played past its caption, with the farmer made.
  void StartPlaying() {
    Game.LevelNumber = 1;
    Form->EnterState(Playing);
    for (int i = 0; i < 35; ++i) Tick(100);
    ASSERT_EQ(Game.ScreenState, Playing);
    ASSERT_NE(Form->Level->Actor, nullptr);
  }
  void Release(uint8_t key) {
    Form->FormKeyDown(key);
    Form->FormKeyUp(key);
  }
  TRecordingCanvas& Canvas() { return Host.Canvas(); }
  // A key pressed and released through the window, GUI included.
  void Key(uint8_t key) {
    Form->OnKeyDown(key, 0);
    Form->OnKeyUp(key, 0);
  }

  TTempDir GameDir;
  std::filesystem::path Previous;
  std::optional<std::string> PreviousDataHome;
  TTestHost Host;
  std::unique_ptr<TForm1> Form;
};

}  // namespace pd::test
