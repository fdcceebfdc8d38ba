/*
 * Exercises TSdlAudio against SDL_mixer on the dummy audio driver, using WAV files written into a
 * temporary directory for each process. The tests check how game volumes map onto the mixer, that
 * each opened effect gets its own handle and channel, and that missing or malformed files yield
 * the null handle 0, whose calls do nothing. They also check that a failed Start leaves every
 * later call silent, and they read results back through Mix_Playing and Mix_Volume.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl_audio.h"

namespace pd {
namespace {
namespace fs = std::filesystem;

// A short 44.1 kHz 16-bit mono tone as a WAV file.
void WriteTone(const fs::path& path) {
  // 4410 samples at 44.1 kHz is a tenth of a second, and each sample takes two bytes.
  const uint32_t samples = 4410, bytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  // Both helpers write little-endian, one byte at a time, as RIFF requires.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.put(char(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { out.put(char(v)); out.put(char(v >> 8)); };
  out << "RIFF";
  // The RIFF size counts everything after this field: 4 bytes for WAVE, 24 for the fmt chunk and 8
  // for the data header, plus the samples.
  u32(36 + bytes);
  out << "WAVEfmt ";
  // The fmt chunk is 16 bytes long and describes PCM, one channel at 44100 Hz, 88200 bytes per
  // second (44100 * 2), 2-byte frames and 16 bits per sample.
  u32(16), u16(1), u16(1), u32(44100), u32(88200), u16(2), u16(16);
  out << "data";
  u32(bytes);
  // A sawtooth from -10000 up to 9800 that repeats every 100 samples, about 441 Hz.
  for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t((i % 100) * 200 - 10000)));
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);  // a machine without sound still has this one
    // The process id keeps test runs that happen at the same time from sharing files.
    Dir = fs::temp_directory_path() / ("pd_audio_test_" + std::to_string(::getpid()));
    fs::create_directories(Dir);
    WriteTone(Dir / "a.wav");
    WriteTone(Dir / "b.wav");
    // These files begin like their format but hold nothing valid, so loading them must fail on
    // content, not on a missing file.
    std::ofstream(Dir / "broken.wav") << "RIFF not really a wave file";
    std::ofstream(Dir / "broken.xm") << "Extended Module: but nothing after it";
  }
  void TearDown() override { fs::remove_all(Dir); }
  std::string File(const char* name) const { return (Dir / name).string(); }
  fs::path Dir;
};

TEST(MixerVolume, MapsTheGameScaleOntoTheMixer) {
  // Game volumes 0..250 scale onto 0..128, rounded to nearest and clamped: 25 * 128 / 250 = 12.8
  // gives 13, and 300 gives 128.
  const std::pair<int, int> cases[] = {{0, 0}, {25, 13}, {125, 64}, {225, 115}, {250, 128},
                                       {-25, 0}, {300, 128}};
  for (auto [game, mixer] : cases) EXPECT_EQ(MixerVolume(game), mixer) << game;
}

TEST_F(SdlAudioTest, EffectsPlayOnChannelsOfTheirOwn) {
  TSdlAudio audio;
  ASSERT_TRUE(audio.Start(44100, 64));
  TEffectHandle a = audio.OpenEffect(File("a.wav"));
  TEffectHandle b = audio.OpenEffect(File("b.wav"));
  // Handles count up from 1 in the order effects are opened.
  ASSERT_EQ(a, 1u);
  ASSERT_EQ(b, 2u);
  EXPECT_EQ(audio.PlayEffect(a), 0);
  EXPECT_EQ(audio.PlayEffect(b), 1);
  EXPECT_EQ(audio.PlayEffect(a), 0);  // started again on the same channel
  EXPECT_TRUE(Mix_Playing(0) && Mix_Playing(1));

  audio.SetChannelVolume(1, 125);
  audio.SetChannelVolume(-1, 0);  // no channel: nothing changes
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
  // Passing -1 to Mix_Volume only reads a channel's volume, and 125 on the game scale becomes 64.
  EXPECT_EQ(Mix_Volume(1, -1), 64);

  audio.StopEffect(a);
  EXPECT_FALSE(Mix_Playing(0));
  EXPECT_TRUE(Mix_Playing(1));
  audio.StopEffect(0);  // the null handle stops nothing
  EXPECT_TRUE(Mix_Playing(1));
  audio.Close();
  // After Close, even a handle that was valid plays on no channel.
  EXPECT_EQ(audio.PlayEffect(b), -1);
}

TEST_F(SdlAudioTest, MissingOrBrokenFilesGiveTheNullHandleAndItsCallsAreHarmless) {
  TSdlAudio audio;
  ASSERT_TRUE(audio.Start(44100, 64));
  for (const char* name : {"none.wav", "broken.wav"}) EXPECT_EQ(audio.OpenEffect(File(name)), 0u) << name;
  for (const char* name : {"none.xm", "broken.xm"}) EXPECT_EQ(audio.LoadSong(File(name)), 0u) << name;
  EXPECT_EQ(audio.PlayEffect(0), -1);
  audio.StopEffect(0);
  audio.SetSongMasterVolume(0, 100);
  audio.SetSongLooping(0, true);
  audio.PlaySong(0);
  audio.StopSong(0);
  audio.FreeSong(0);
  EXPECT_FALSE(Mix_PlayingMusic());
  audio.Close();
}

TEST_F(SdlAudioTest, WithoutADeviceEverythingStaysSilent) {
  // The driver name is put back once Start has failed, so the file loads below and the later tests
  // see the dummy driver again.
  const std::string saved = std::getenv("SDL_AUDIODRIVER");  // set by SetUp
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  TSdlAudio audio;
  EXPECT_FALSE(audio.Start(44100, 64));
  ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  TEffectHandle a = audio.OpenEffect(File("a.wav"));
  EXPECT_EQ(a, 0u);
  EXPECT_EQ(audio.PlayEffect(a), -1);
  audio.SetChannelVolume(0, 250);
  EXPECT_EQ(audio.LoadSong(File("none.xm")), 0u);
  audio.PlaySong(0);
  audio.Close();
}

}  // namespace
}  // namespace pd
