#include "app/form_fixture.h"
#include "platform/key_codes.h"

namespace pd::test {
namespace {

class StateMachineTest : public FormTest {
 protected:
  // Into play past the level caption.
  void StartPlaying() {
    Game.LevelNumber = 1;
    Form->EnterState(Playing);
    ASSERT_EQ(Game.ScreenState, LevelCaption);
    RunFor(35);
    ASSERT_EQ(Game.ScreenState, Playing);
  }
  // Frames of 100 ms; the state's own clock has seen `tenths` tenths of a second after them
  // (the first frame after a reset counts 0, as frames are measured after their update).
  void RunFor(int tenths) {
    for (int i = 0; i < tenths; ++i) Tick(100);
  }
};

TEST_F(StateMachineTest, StartUpEntersTheLogo) {
  EXPECT_EQ(Game.ScreenState, LogoScreen);
  EXPECT_EQ(Form->LogoTicks, 0);
  EXPECT_TRUE(Form->Timer.Enabled);
  EXPECT_FALSE(Host.CursorShown);
  EXPECT_EQ(Host.Caption, L1251("Грядочный Переполох"));
}

TEST_F(StateMachineTest, LogoFadesAndLastsExactly395Ticks) {
  Game.PlayerCount = 1;
  int peak = 0;
  for (int i = 0; i < 395; ++i) {
    Tick();
    peak = std::max(peak, Form->LogoAlpha);
  }
  EXPECT_EQ(peak, 252);
  EXPECT_EQ(Form->LogoAlpha, 0);
  EXPECT_EQ(Game.ScreenState, LogoScreen);
  Tick();
  EXPECT_EQ(Game.ScreenState, MainMenu);
}

TEST_F(StateMachineTest, LogoAlphaAtChosenTicks) {
  Game.PlayerCount = 1;
  const std::pair<int, int> table[] = {{30, 0}, {31, 3}, {114, 252}, {252, 252}, {253, 250}, {381, 0}};
  int ticks = 0;
  for (auto [at, alpha] : table) {
    while (ticks < at) Tick(), ++ticks;
    EXPECT_EQ(Form->LogoAlpha, alpha) << "tick " << at;
  }
}

// Without profiles the logo leads to the first-name screen, the main menu hidden behind it.
TEST_F(StateMachineTest, LogoWithoutProfilesLeadsToTheFirstName) {
  Game.PlayerCount = 0;
  for (int i = 0; i < 396; ++i) Tick();
  EXPECT_EQ(Game.ScreenState, FirstPlayerName);
  EXPECT_TRUE(Form->ControlVisible("scr_entername"));
  EXPECT_FALSE(Form->ControlVisible("scr_mainmenu"));
}

// A level file that exists but cannot be read is no victory: the player is told which file it
// is and is back in the main menu, the game still running; a missing file after the last
// level still ends the game. So is a file that ends early, and a level that could never be
// won because no monster may ever come out.
TEST_F(StateMachineTest, ADamagedLevelFileIsReportedAndLeadsBackToTheMainMenu) {
  TMapBytes cut;
  cut.Header({"1", "", "fly"}, "").Int(1).Block(0, 500, 0, 4, "floor").Int(0).Int(1).Monster(300, 400, 10, -1, 1, {});
  cut.Bytes.resize(cut.Bytes.size() - 10);
  TMapBytes none;
  none.Header({"0", "", "fly"}, "").Int(1).Block(0, 500, 0, 4, "floor").Int(0).Int(2)
      .Monster(300, 400, 10, -1, 1, {}).Monster(600, 452, 10, 1, 1, {});
  const std::vector<uint8_t> files[] = {{'n', 'o', 't', ' ', 'a', ' ', 'm', 'a', 'p'}, cut.Bytes, none.Bytes};
  for (size_t i = 0; i < std::size(files); ++i) {
    std::ofstream(GameDir.File("data/level5.map"), std::ios::binary)
        .write(reinterpret_cast<const char*>(files[i].data()), std::streamsize(files[i].size()));
    Game.LevelNumber = 5;
    Form->EnterState(Story);
    Game.StoryPage = 3;
    Form->SetControlVisible("b_prehistory_start", false);
    Form->KeyReleased[vkReturn] = 1;
    Tick();
    Tick();
    EXPECT_EQ(Game.ScreenState, MainMenu) << i;
    ASSERT_EQ(Host.Messages.size(), i + 1);
    EXPECT_NE(Host.MessageText(i).find("data/level5.map"), std::string::npos) << Host.MessageText(i);
    EXPECT_FALSE(Form->LevelComplete) << i;
    EXPECT_FALSE(Host.IsTerminated);
    EXPECT_EQ(Form->ExitCode, 0);
    Form->LeaveState(MainMenu);
  }
}

// Enter turns the story's pages; only on the last page does it start the game.
TEST_F(StateMachineTest, StoryEnterTurnsThreePagesThenStartsTheGame) {
  Game.LevelNumber = 1;
  Form->EnterState(Story);
  for (int page = 1; page <= 3; ++page) {
    Form->KeyReleased[vkReturn] = 1;
    Tick();
    EXPECT_EQ(Game.ScreenState, Story) << "page " << page;
    EXPECT_EQ(Game.StoryPage, page);
  }
  Form->KeyReleased[vkReturn] = 1;
  Tick();
  EXPECT_EQ(Game.ScreenState, HowToPlay);
}

// How to play shows its panel after a second; a key then closes it and play goes on.
TEST_F(StateMachineTest, HowToPlayEndsOnAKeyOnceItsPanelIsShown) {
  Game.LevelNumber = 1;
  Form->EnterState(Playing);
  Form->EnterState(HowToPlay);
  Form->KeyReleased[vkReturn] = 1;
  Tick();
  EXPECT_EQ(Game.ScreenState, HowToPlay) << "a key before the panel shows does nothing";
  RunFor(120);
  EXPECT_TRUE(Form->ControlVisible("m_howtoplay"));
  Form->KeyReleased[vkSpace] = 1;
  Tick();
  EXPECT_EQ(Game.ScreenState, Playing);
}

TEST_F(StateMachineTest, EnteringPlayPassesThroughTheCaption) {
  Game.LevelNumber = 3;
  Form->EnterState(Playing);
  EXPECT_EQ(Game.ScreenState, LevelCaption);
  Tick();
  RunFor(29);
  EXPECT_EQ(Game.ScreenState, LevelCaption);
  RunFor(3);
  EXPECT_EQ(Game.ScreenState, Playing);
  EXPECT_EQ(Form->StateTime, 0.0f);
}

TEST_F(StateMachineTest, OverlaysResumeWithoutReloadingTheLevel) {
  StartPlaying();
  const std::pair<uint8_t, uint8_t> overlays[] = {{vkEscape, ExitToMenuQuestion}, {'P', Paused},
                                                  {vkF1, Paused}, {vkPause, Paused}};
  for (auto [key, overlay] : overlays) {
    Release(key);
    Tick();
    ASSERT_EQ(Game.ScreenState, overlay);
    Release(overlay == Paused ? key : uint8_t(vkEscape));
    Tick();
    // Entering 11 again would have gone on to the caption state.
    EXPECT_EQ(Game.ScreenState, Playing) << int(key);
  }
}

TEST_F(StateMachineTest, ExitQuestionYesGoesToYourScore) {
  StartPlaying();
  Release(vkEscape);
  Tick();
  Release(vkReturn);
  Tick();
  EXPECT_EQ(Game.ScreenState, YourScore);
}

TEST_F(StateMachineTest, LifeLostWithTheLastLifeIsGameOver) {
  StartPlaying();
  Form->SetLives(1);
  Form->LifeLost = true;  // the last life
  Tick();
  EXPECT_EQ(Game.ScreenState, GameOver);
  for (int i = 0; i < 49; ++i) Tick(100);
  EXPECT_EQ(Game.ScreenState, GameOver);
  Tick(100);
  Tick(100);
  EXPECT_EQ(Game.ScreenState, YourScore);
}

TEST_F(StateMachineTest, LifeLostPauseReturnsDirectlyAfter2Point2Seconds) {
  StartPlaying();
  Form->EnterState(LifeLostPause);
  EXPECT_TRUE(Form->LifeLost);
  RunFor(21);
  EXPECT_EQ(Game.ScreenState, LifeLostPause);
  RunFor(3);
  EXPECT_EQ(Game.ScreenState, Playing);
  EXPECT_FALSE(Form->LifeLost);
}

TEST_F(StateMachineTest, ClearingALevelGoesToStageCompleteOrTheEnd) {
  for (auto [level, next] : {std::pair{19, StageComplete}, std::pair{20, EndOfGame}}) {
    StartPlaying();
    Game.LevelNumber = level;
    Form->LevelComplete = true;
    Tick();
    EXPECT_EQ(Game.ScreenState, next) << level;
    Form->LevelComplete = false;
  }
}

TEST_F(StateMachineTest, EndOfGameShowsThePictureThenTheScore) {
  Form->EnterState(EndOfGame);
  RunFor(40);
  EXPECT_FALSE(Form->EndGameShown);
  RunFor(3);
  EXPECT_TRUE(Form->EndGameShown);
  EXPECT_EQ(Game.ScreenState, EndOfGame);
  RunFor(47);
  EXPECT_EQ(Game.ScreenState, EndOfGame);
  RunFor(3);
  EXPECT_EQ(Game.ScreenState, YourScore);
}

TEST_F(StateMachineTest, LeavingTheMainMenuParksInStateTwo) {
  Form->EnterState(MainMenu);
  Form->LeaveState(MainMenu);
  EXPECT_EQ(Game.ScreenState, MainMenuLeft);
  const size_t frames = Host.DeviceImpl.Frames;
  Tick();
  EXPECT_EQ(Host.DeviceImpl.Frames, int(frames));  // no routine, no frame
}

TEST_F(StateMachineTest, MenuEscapeLeadsBack) {
  const std::pair<uint8_t, uint8_t> table[] = {
      {MainMenu, ExitGameQuestion}, {Help, MainMenu}, {Options, MainMenu}, {HighScores, MainMenu},
      {ClearHighScoresQuestion, HighScores}, {ExitGameQuestion, MainMenu}, {ChooseDifficulty, MainMenu},
      {SoundOptions, Options}, {GraphicsOptions, Options}, {ControlOptions, Options}};
  for (auto [from, to] : table) {
    Form->EnterState(from);
    Release(vkEscape);
    Tick();
    EXPECT_EQ(Game.ScreenState, to) << int(from);
  }
}

TEST_F(StateMachineTest, UnknownStatesDoNothing) {
  for (uint8_t n : {2, 10, 15, 20, 33, 255}) {
    Game.ScreenState = MainMenu;
    Form->EnterState(n);
    Form->UpdateState(n);
    Form->LeaveState(n);
    EXPECT_EQ(Game.ScreenState, MainMenu);
  }
}

TEST_F(StateMachineTest, ReleasedKeysLiveForOneTick) {
  Form->EnterState(Help);
  Form->FormKeyDown(vkEscape);
  Form->FormKeyDown(vkEscape);  // auto-repeat only sets the held flag again
  EXPECT_EQ(Form->KeyReleased[vkEscape], 0);
  Form->FormKeyUp(vkEscape);
  EXPECT_EQ(Form->KeyDown[vkEscape], 0);
  Tick();
  EXPECT_EQ(Game.ScreenState, MainMenu);
  EXPECT_EQ(Form->KeyReleased[vkEscape], 0);
}

}  // namespace
}  // namespace pd::test
