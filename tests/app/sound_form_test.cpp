/*
 * Tests the main form's use of audio through the test host's recorder, which logs each audio call
 * as a string. Starting the output, loading the three songs, playing the menu song and opening the
 * effects are deferred until the first timer frame. A sound requested earlier triggers them at
 * once. Without a device, the same calls run with zero handles. Shutdown frees the songs before
 * closing the output, volumes are applied, and certain state changes stop one song before starting
 * another. Each test resets the shared game globals before building a form.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/main_window.h"
#include "app/test_host.h"
#include "platform/key_codes.h"

namespace pd {
namespace {

using TCalls = std::vector<std::string>;

// Keeps only the calls that mention "Song", so song-change cases ignore the effect calls made by
// the same step.
TCalls SongCalls(const TCalls& calls) {
  TCalls out;
  for (const std::string& c : calls)
    if (c.find("Song") != std::string::npos) out.push_back(c);
  return out;
}

class SoundFormTest : public ::testing::Test {
 protected:
  // The form reads and writes the Game globals, so each test starts them afresh.
  void SetUp() override { ResetGameGlobals(); }
  TCalls& Calls() { return Host.Recorder.Calls; }
  test::TTestHost Host;
};

// The sound output is opened and the songs and effects are read once the first frame is up, so
// the window shows at once.
TEST_F(SoundFormTest, AfterTheFirstFrameStartsTheOutputLoadsTheSongsPlaysTheMenuSongAndOpensTheEffects) {
  TForm1 form(Host);
  // Building the form alone must make no audio call.
  EXPECT_EQ(Calls(), TCalls{});
  TCalls expected{"Start 44100 64",
                  "LoadSong Sounds/1.xm = 1", "SetSongMasterVolume 1 250", "SetSongLooping 1 on",
                  "LoadSong Sounds/2.xm = 2", "SetSongMasterVolume 2 250", "SetSongLooping 2 on",
                  "LoadSong Sounds/3.xm = 3", "SetSongMasterVolume 3 250", "SetSongLooping 3 on",
                  "PlaySong 1"};
  // Effect handles follow the order of SoundFiles starting from 1, so entry k is expected as "=
  // k+1".
  for (const TSoundFile& f : SoundFiles) expected.push_back("OpenEffect " + std::string(f.File) + " = " +
                                                            std::to_string(&f - SoundFiles.data() + 1));
  form.TimerTimer();
  ASSERT_GE(Calls().size(), expected.size());
  // Only the prefix is compared, since more calls may follow in the same frame.
  EXPECT_EQ(TCalls(Calls().begin(), Calls().begin() + long(expected.size())), expected);
  const size_t after = Calls().size();
  // A second frame must not read songs or effects again.
  form.TimerTimer();
  for (size_t i = after; i < Calls().size(); ++i)
    EXPECT_EQ(Calls()[i].find("Load"), std::string::npos) << "read twice: " << Calls()[i];
}

// A sound asked for before the first frame reads the songs and effects first.
TEST_F(SoundFormTest, ASoundBeforeTheFirstFrameReadsTheSoundsFirst) {
  TForm1 form(Host);
  Calls().clear();
  form.PlaySound("check");
  ASSERT_GE(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0], "Start 44100 64");
  EXPECT_EQ(Calls()[1], "LoadSong Sounds/1.xm = 1");
  // The last two calls are the effect's play and its volume; "check" is handle 1 and gets channel
  // 0.
  EXPECT_EQ(Calls()[Calls().size() - 2], "PlayEffect 1 = 0");
}

TEST_F(SoundFormTest, WithoutADeviceTheGameRunsSilentAndMakesTheSameCalls) {
  // Without a device, every handle comes back as 0, yet the same sequence of calls is made.
  Host.Recorder.HasDevice = false;
  TForm1 form(Host);
  form.FinishStartup();
  EXPECT_EQ(Calls()[0], "Start 44100 64");
  EXPECT_EQ(Calls()[1], "LoadSong Sounds/1.xm = 0");
  // Index 10 follows "Start" and nine song-loading calls (three per song).
  EXPECT_EQ(Calls()[10], "PlaySong 0");
  EXPECT_EQ(Calls()[11], "OpenEffect Sounds/check.wav = 0");
  Calls().clear();
  form.PlaySound("check");
  form.PlaySound("check");
  // A zero handle plays on channel -1; since it never started, the second request stops nothing.
  EXPECT_EQ(Calls(), (TCalls{"PlayEffect 0 = -1", "SetChannelVolume -1 250", "PlayEffect 0 = -1",
                             "SetChannelVolume -1 250"}));
}

TEST_F(SoundFormTest, ShutDownFreesTheSongsThenClosesTheOutput) {
  {
    TForm1 form(Host);
    form.FinishStartup();
    Calls().clear();
  }
  // The form is destroyed at the end of the block above; its destructor frees songs 1 to 3 and
  // only then closes the output.
  EXPECT_EQ(Calls(), (TCalls{"FreeSong 1", "FreeSong 2", "FreeSong 3", "Close"}));
}

TEST_F(SoundFormTest, EffectsTakeTheEffectsVolumeOfTheMomentTheyStart) {
  TForm1 form(Host);
  form.FinishStartup();
  Calls().clear();
  // The volume is read when each effect starts: 50 for the first, and 0 for the second, which is
  // still played.
  Game.EffectsVolume = 50;
  form.PlaySound("check");
  Game.EffectsVolume = 0;
  form.PlaySound("lostlife");
  EXPECT_EQ(Calls(), (TCalls{"PlayEffect 1 = 0", "SetChannelVolume 0 50", "PlayEffect 2 = 1",
                             "SetChannelVolume 1 0"}));
}

TEST_F(SoundFormTest, ANewMusicVolumeReachesEverySong) {
  TForm1 form(Host);
  form.FinishStartup();
  Calls().clear();
  Game.MusicVolume = 100;
  // Applying a new music volume sets all three songs, not only the one playing.
  form.ApplyMusicVolume();
  EXPECT_EQ(Calls(), (TCalls{"SetSongMasterVolume 1 100", "SetSongMasterVolume 2 100",
                             "SetSongMasterVolume 3 100"}));
}

// One song-change case: the step to run and the song calls expected from it.
struct TSongChange {
  const char* Moment;
  std::function<void(TForm1&)> Do;
  TCalls Songs;  // 1 menu, 2 level, 3 end
};

TEST_F(SoundFormTest, SongChangesStopOneSongThenStartTheOther) {
  const TSongChange cases[] = {
      {"the story's start action on its last page",
       [](TForm1& f) {
         f.EnterState(Story);
         // On the last page the start button is hidden, and a released Return processed by
         // UpdateState must still act as start.
         Game.StoryPage = 3;  // the last page, whose start button is hidden
         f.SetControlVisible("b_prehistory_start", false);
         f.KeyReleased[vkReturn] = 1;
         f.UpdateState(Story);
       },
       {"StopSong 1", "PlaySong 2"}},
      {"yes on the exit-to-menu question",
       [](TForm1& f) {
         // Return on the exit-to-menu question answers yes.
         Game.ScreenState = ExitToMenuQuestion;
         f.KeyReleased[vkReturn] = 1;
         f.UpdateState(ExitToMenuQuestion);
       },
       {"StopSong 2", "PlaySong 1"}},
      {"entering game over", [](TForm1& f) { f.EnterState(GameOver); }, {"StopSong 2", "PlaySong 3"}},
      {"entering the end of the game", [](TForm1& f) { f.EnterState(EndOfGame); },
       {"StopSong 2", "PlaySong 3"}},
  };
  // Each case gets fresh globals, a fresh host and a fresh form, so no case's calls or state leak
  // into the next.
  for (const TSongChange& c : cases) {
    ResetGameGlobals();
    test::TTestHost host;
    TForm1 form(host);
    form.FinishStartup();
    host.Recorder.Calls.clear();
    c.Do(form);
    EXPECT_EQ(SongCalls(host.Recorder.Calls), c.Songs) << c.Moment;
  }
}

TEST_F(SoundFormTest, GameOverSwitchesToTheEndSongBeforeItsSound) {
  TForm1 form(Host);
  form.FinishStartup();
  Calls().clear();
  form.EnterState(GameOver);
  // The end song must start before the game-over effect (handle 4, channel 3) plays.
  EXPECT_EQ(Calls(), (TCalls{"StopSong 2", "PlaySong 3", "PlayEffect 4 = 3", "SetChannelVolume 3 250"}));
}

}  // namespace
}  // namespace pd
