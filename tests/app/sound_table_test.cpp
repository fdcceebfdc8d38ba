/*
 * Tests TSoundTable against the recording audio back end, which logs each call. OpenSounds opens
 * the 13 effect files in slot order with stream handles slot+1 and clears each Playing flag.
 * PlaySound matches a play name exactly, stops the slot's earlier play if it started, then plays
 * and sets the channel volume. A missing file keeps a zero handle. Songs load at the music volume
 * and loop, and closing frees them before the output. The fixture opens the effects and then
 * clears the log, so each test sees only its own calls.
 */
#include <gtest/gtest.h>

#include "app/sound_table.h"
#include "platform/recording_audio.h"

namespace pd {
namespace {

using TCalls = std::vector<std::string>;

class SoundTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Table.OpenSounds();
    Audio.Calls.clear();
  }
  TRecordingAudio Audio;
  // Declared after Audio because the table takes it by reference, and members are initialized in
  // declaration order.
  TSoundTable Table{Audio};
};

TEST(SoundTableOpen, OpensEveryEffectInSlotOrder) {
  TRecordingAudio audio;
  TSoundTable table(audio);
  // Preset to show that OpenSounds clears every Playing flag.
  table.Sounds[4].Playing = true;
  table.OpenSounds();
  // One call per effect; the handle is slot+1, so slot 12 holds stream 13.
  ASSERT_EQ(audio.Calls.size(), 13u);
  EXPECT_EQ(audio.Calls[0], "OpenEffect Sounds/check.wav = 1");
  EXPECT_EQ(audio.Calls[6], "OpenEffect Sounds/die.wav = 7");
  EXPECT_EQ(audio.Calls[8], "OpenEffect Sounds/e4_fire.wav = 9");
  EXPECT_EQ(audio.Calls[12], "OpenEffect Sounds/bonus.wav = 13");
  for (const TSoundSlot& slot : table.Sounds) EXPECT_FALSE(slot.Playing);
  EXPECT_EQ(table.Sounds[12].Stream, 13u);
}

TEST_F(SoundTableTest, FirstRequestStartsTheEffectAtTheEffectsVolume) {
  Table.PlaySound("shot", 175);
  // "shot" is slot 7, stream 8; the recorder gives it channel 7.
  EXPECT_EQ(Audio.Calls, (TCalls{"PlayEffect 8 = 7", "SetChannelVolume 7 175"}));
  EXPECT_TRUE(Table.Sounds[7].Playing);
  EXPECT_EQ(Table.Sounds[7].Channel, 7);
}

TEST_F(SoundTableTest, SecondRequestStopsTheFirstAndStartsAgain) {
  Table.PlaySound("shot", 250);
  // The slot is still marked Playing, so the second request stops stream 8 before starting it
  // again.
  Table.PlaySound("shot", 250);
  EXPECT_EQ(Audio.Calls, (TCalls{"PlayEffect 8 = 7", "SetChannelVolume 7 250", "StopEffect 8",
                                 "PlayEffect 8 = 7", "SetChannelVolume 7 250"}));
}

TEST_F(SoundTableTest, EffectsVolumeIsReadAtEveryStartAndZeroStillStartsTheChannel) {
  Table.PlaySound("bonus", 250);
  // A volume of 0 still starts the channel and sets it to 0.
  Table.PlaySound("bonus", 0);
  EXPECT_EQ(Audio.Calls, (TCalls{"PlayEffect 13 = 12", "SetChannelVolume 12 250", "StopEffect 13",
                                 "PlayEffect 13 = 12", "SetChannelVolume 12 0"}));
}

TEST_F(SoundTableTest, NamesAreMatchedExactly) {
  // Case, trailing spaces, the empty name and file stems such as "die" or "e4_fire" all miss; only
  // play names match.
  for (std::string_view name : {"Shot", "SHOT", "shot ", "die", "e4_fire", "", "fire"}) {
    Table.PlaySound(name, 250);
    EXPECT_TRUE(Audio.Calls.empty()) << "'" << name << "' played";
  }
  // "monster_dead" plays stream 7 (die.wav), and "fire4" plays stream 9 (e4_fire.wav).
  Table.PlaySound("monster_dead", 250);
  Table.PlaySound("fire4", 250);
  EXPECT_EQ(Audio.Calls, (TCalls{"PlayEffect 7 = 6", "SetChannelVolume 6 250", "PlayEffect 9 = 8",
                                 "SetChannelVolume 8 250"}));
}

TEST_F(SoundTableTest, EffectsKeepTheirOwnSlots) {
  Table.PlaySound("jump", 250);
  Table.PlaySound("pop", 250);
  // Only the repeated effect's stream 11 is stopped; pop's stream 10 plays on.
  Table.PlaySound("jump", 250);
  // Only the repeated effect is stopped; the other one plays on.
  EXPECT_EQ(Audio.Calls, (TCalls{"PlayEffect 11 = 10", "SetChannelVolume 10 250", "PlayEffect 10 = 9",
                                 "SetChannelVolume 9 250", "StopEffect 11", "PlayEffect 11 = 10",
                                 "SetChannelVolume 10 250"}));
}

TEST(SoundTableMissing, AMissingFileKeepsTheNullHandleAndTheCallsStillHappen) {
  TRecordingAudio audio;
  // caw.wav is slot 5; its stream stays 0.
  audio.MissingFiles = {"Sounds/caw.wav"};
  TSoundTable table(audio);
  table.OpenSounds();
  EXPECT_EQ(table.Sounds[5].Stream, 0u);
  audio.Calls.clear();
  table.PlaySound("caw", 250);
  table.PlaySound("caw", 250);
  // Never started, so never stopped.
  EXPECT_EQ(audio.Calls, (TCalls{"PlayEffect 0 = -1", "SetChannelVolume -1 250", "PlayEffect 0 = -1",
                                 "SetChannelVolume -1 250"}));
  // A zero handle gets channel -1 and leaves Playing false, which is why the second request stops
  // nothing.
  EXPECT_FALSE(table.Sounds[5].Playing);
  EXPECT_EQ(table.Sounds[5].Channel, -1);
}

TEST(SoundTableSongs, LoadsEachSongAtTheMusicVolumeLoopingThenStartsTheMenuSong) {
  TRecordingAudio audio;
  TSoundTable table(audio);
  // Songs get handles 1 to 3, each at volume 150 and looping, and song 1, the menu song, starts
  // last.
  table.LoadSongs(150);
  EXPECT_EQ(audio.Calls,
            (TCalls{"LoadSong Sounds/1.xm = 1", "SetSongMasterVolume 1 150", "SetSongLooping 1 on",
                    "LoadSong Sounds/2.xm = 2", "SetSongMasterVolume 2 150", "SetSongLooping 2 on",
                    "LoadSong Sounds/3.xm = 3", "SetSongMasterVolume 3 150", "SetSongLooping 3 on",
                    "PlaySong 1"}));
  audio.Calls.clear();
  // A new volume reaches all three songs.
  table.SetMusicVolume(75);
  EXPECT_EQ(audio.Calls, (TCalls{"SetSongMasterVolume 1 75", "SetSongMasterVolume 2 75",
                                 "SetSongMasterVolume 3 75"}));
}

TEST(SoundTableSongs, CloseFreesTheSongsBeforeTheOutput) {
  TRecordingAudio audio;
  TSoundTable table(audio);
  table.LoadSongs(250);
  audio.Calls.clear();
  table.Close();
  EXPECT_EQ(audio.Calls, (TCalls{"FreeSong 1", "FreeSong 2", "FreeSong 3", "Close"}));
  // Closing also resets MenuSong to 0.
  EXPECT_EQ(table.MenuSong, 0u);
}

}  // namespace
}  // namespace pd
