// How much a frame asks the renderer to fill, in screens of 800x600, with the built game's own
// pictures: a machine without a GPU pays for every pixel, so the menu and the levels must stay
// within 1.6 screens a frame (the backdrop itself is one).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/main_window.h"
#include "app/test_host.h"
#include "data/archive_bytes.h"

namespace pd {
namespace {
namespace fs = std::filesystem;

constexpr double Screen = 800.0 * 600.0;
constexpr double MaxScreensPerFrame = 1.6;

class FrameFill : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    Previous = fs::current_path();
    // A copy of the game folder: the game writes its settings beside itself when it closes.
    fs::copy(PD_GAME_DIR, GameDir.Path, fs::copy_options::recursive);
    fs::remove(GameDir.File("Config.cfg"));
    fs::current_path(GameDir.Path);
    Form = std::make_unique<TForm1>(Host);
    Host.Events = Form.get();
    ASSERT_TRUE(Form->DeviceReady);
  }
  void TearDown() override {
    Form.reset();
    ResetGameGlobals();
    fs::current_path(Previous);
  }
  // The most any of the last `measured` of `frames` frames (5 ms apart) filled, in screens.
  double WorstFrame(int frames, int measured) {
    double worst = 0;
    for (int i = 0; i < frames; ++i) {
      Host.Canvas().Calls.clear();
      Host.Canvas().Filled = 0;
      Host.Now += 5;
      Form->TimerTimer();
      if (i >= frames - measured) worst = std::max(worst, Host.Canvas().Filled / Screen);
    }
    return worst;
  }

  test::TTempDir GameDir;
  test::TTestHost Host;
  std::unique_ptr<TForm1> Form;
  fs::path Previous;
};

TEST_F(FrameFill, TheMainMenuWithAllItsClouds) {
  Form->LeaveState(Game.ScreenState);
  Form->EnterState(MainMenu);
  const double worst = WorstFrame(600, 300);  // the clouds come one a frame up to twenty
  EXPECT_GE(Form->Level->CloudCount, 20);
  EXPECT_LE(worst, MaxScreensPerFrame);
  std::printf("main menu: %.2f screens a frame\n", worst);
}

TEST_F(FrameFill, EveryLevelInPlay) {
  for (int level = 1; FileExists(TGameLevel::MapFileName(level)); ++level) {
    Form->LeaveState(Game.ScreenState);
    Game.LevelNumber = level;
    Form->SetLives(3);
    Form->EnterState(Playing);
    const double worst = WorstFrame(400, 200);
    EXPECT_LE(worst, MaxScreensPerFrame) << "level " << level;
    std::printf("level %d: %.2f screens a frame\n", level, worst);
  }
}

}  // namespace
}  // namespace pd
