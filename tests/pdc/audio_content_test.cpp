// The game's own sounds and songs, built from content/ as the normal build does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "pdc/audio/audio_build.h"
#include "platform/sdl_audio.h"
#include "xm_reader.h"

namespace pdc {
namespace {
namespace fs = std::filesystem;

// Builds the game's sounds and songs once per suite from the real content folder, then checks
// their loudness, length and looping, and loads them through the SDL mixer. Two further tests
// build small throwaway folders to check incremental rebuilds and error messages. SetUpTestSuite
// fills the shared Dir, Error and Built statics. Every fixture test fails at SetUp if that shared
// build failed, and TearDownTestSuite deletes the output folder. EffectFiles names each effect
// that is expected as Sounds/<name>.wav, and the mixer test opens the same list.
const char* const EffectFiles[] = {"check",    "lostlife", "startlevel", "gameover", "stagecomplete",
                                   "caw",      "die",      "shot",       "e4_fire",  "pop",
                                   "jump",     "dead",     "bonus"};

// Copies the whole stream into a string without any text translation. A file that cannot be read
// yields an empty string, which WavSamples then rejects.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class AudioContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id in the folder name keeps concurrent runs from writing into the same output.
    Dir = new fs::path(fs::temp_directory_path() / ("pdc_content_test_" + std::to_string(::getpid())));
    std::string error;
    TBuildContext context{PD_CONTENT_DIR, Dir->string(), {}};
    // BuildMusic runs only if BuildSounds succeeded, so Error holds the first failure.
    Built = BuildSounds(context, error) && BuildMusic(context, error);
    Error = new std::string(error);
  }
  static void TearDownTestSuite() {
    fs::remove_all(*Dir);
    delete Dir;
    delete Error;
  }
  // Stops each test at once when the shared build failed and prints its message, instead of
  // producing a cascade of missing-file errors.
  void SetUp() override { ASSERT_TRUE(Built) << *Error; }
  static fs::path Sound(const std::string& name) { return *Dir / "Sounds" / name; }

  static fs::path* Dir;
  static std::string* Error;
  static bool Built;
};
fs::path* AudioContent::Dir = nullptr;
std::string* AudioContent::Error = nullptr;
bool AudioContent::Built = false;

// Expects a canonical 44-byte WAV header, with "RIFF" at offset 0 and "data" at offset 36, and
// reads the samples from byte 44 as little-endian 16-bit values. Any other layout gives an empty
// vector, which the caller asserts against. For example, the bytes 0x01 0x80 give 0x8001, which is
// -32767. A trailing odd byte is dropped.
std::vector<int16_t> WavSamples(const std::string& bytes) {
  std::vector<int16_t> out;
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") || bytes.compare(36, 4, "data")) return out;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2) out.push_back(int16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
  return out;
}

TEST_F(AudioContent, EveryEffectIsShortPeaksNearMinus3dBAndNeverClips) {
  for (const char* name : EffectFiles) {
    std::string bytes = ReadAll(Sound(std::string(name) + ".wav"));
    std::vector<int16_t> s = WavSamples(bytes);
    ASSERT_FALSE(s.empty()) << name;
    int peak = 0;
    double sum = 0;
    for (int16_t v : s) {
      peak = std::max(peak, std::abs(int(v)));
      sum += double(v) * v;
    }
    // Decibels are measured relative to full scale. A peak of 23197 gives 20·log10(23197/32768) ≈
    // -3.0, so the ±0.1 dB window admits peaks from about 22932 to 23466. The RMS level uses the
    // same scale on the square root of the mean square.
    double peakDb = 20 * std::log10(peak / 32768.0);
    double rmsDb = 20 * std::log10(std::sqrt(sum / double(s.size())) / 32768.0);
    // Samples are counted as one channel at 44100 Hz. The 0.03 s floor is therefore 1323 samples
    // and the 2.5 s ceiling is 110250.
    double seconds = double(s.size()) / 44100;
    EXPECT_NEAR(peakDb, -3, 0.1) << name;
    EXPECT_LT(peak, 32767) << name;
    EXPECT_GT(rmsDb, -20) << name << " is too quiet";
    EXPECT_LE(seconds, 2.5) << name << " is too long";
    EXPECT_GE(seconds, 0.03) << name;
  }
}

// When each voice of a song falls silent, against when the song starts over.
struct TVoiceEnd {
  // Times are in seconds from the start of the song. -1 means the channel never started a note
  // (NoteOn), or had no key-off after its last note (KeyOff). Instrument is 1-based, as in the
  // pattern cells.
  double NoteOn = -1, KeyOff = -1;
  int Instrument = 0, Note = 0;
};

// Returns when a channel's last note stops sounding: 0 if it never played, otherwise the earlier
// of the sample running out and the key-off plus the envelope release. Only the instrument's first
// sample counts. A one-shot sample, with loop bits 0 and 1 clear, ends after its length at the
// playback rate. At note 49 with no relative note or finetune that rate is 8363 Hz, so 4182
// samples last about 0.5 s. A looping sample without a key-off never ends.
double Silence(const TXmFile& xm, const TVoiceEnd& v, double tick) {
  if (v.NoteOn < 0) return 0;
  const TXmFile::TInstrument& in = xm.Instruments[size_t(v.Instrument - 1)];
  const TXmFile::TSample& s = in.Samples[0];
  double end = std::numeric_limits<double>::infinity();
  if (!(s.Type & 3)) {
    double rate = 8363 * std::pow(2.0, (v.Note - 49 + s.RelativeNote + s.Finetune / 128.0) / 12);
    end = v.NoteOn + double(s.Data.size()) / rate;
  }
  if (v.KeyOff >= 0) {
    double release = 0;
    if (!in.VolumeEnvelope.empty() && (in.VolumeType & 1)) {
      EXPECT_EQ(in.VolumeEnvelope.back().Value, 0) << in.Name << " never falls silent after its key-off";
      // The release is the number of ticks from the sustain point to the last envelope point,
      // which must reach volume 0, times the tick length.
      release = (in.VolumeEnvelope.back().Tick - in.VolumeEnvelope[in.SustainPoint].Tick) * tick;
    }
    end = std::min(end, v.KeyOff + release);
  }
  return end;
}

TEST_F(AudioContent, SongsLastAMinuteHaveMelodyChordsBassAndDrumsAndEndInSilence) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);  // a machine without sound still has this one
  pd::TSdlAudio audio;
  ASSERT_TRUE(audio.Start(44100, 16));
  for (const char* name : {"1.xm", "2.xm", "3.xm"}) {
    SCOPED_TRACE(name);
    TXmFile xm;
    std::string error;
    ASSERT_TRUE(ReadXm(ReadAll(Sound(name)), xm, error)) << error;
    const double length = XmDurationSeconds(xm);
    EXPECT_GE(length, 60);
    // A restart of 0 sends the song back to its first order, which is the join the silence check
    // measures against.
    EXPECT_EQ(xm.Restart, 0);
    EXPECT_GE(xm.InstrumentCount, 8);

    // Walk the song once, noting what each channel plays last and when chords sound.
    const double row = xm.Speed * 2.5 / xm.Bpm, tick = 2.5 / xm.Bpm;
    // Only each channel's last note and key-off are kept, because that is all Silence needs at the
    // loop point.
    std::vector<TVoiceEnd> voices(xm.Channels);
    std::vector<bool> used(xm.Channels, false);
    int widestChord = 0;
    double t = 0;
    for (uint8_t order : xm.Orders) {
      const TXmFile::TPattern& p = xm.Patterns[order];
      // Time advances a fixed row length. At speed 6 and 125 BPM a tick is 0.02 s and a row is
      // 0.12 s. Effect 0x0F is refused because a speed or tempo change would make this fixed row
      // length wrong.
      for (int r = 0; r < p.Rows; ++r, t += row) {
        // Counts, per instrument, how many looping notes start on this row. Three at once on one
        // instrument is a three-note chord. The count is reset every row.
        std::vector<int> looped(xm.InstrumentCount + 1, 0);
        for (int ch = 0; ch < xm.Channels; ++ch) {
          const TXmCell& c = p.Cells[size_t(r * xm.Channels + ch)];
          EXPECT_NE(c.Effect, 0x0F) << "tempo changes are not counted in the length";
          // A key-off only marks the time. It keeps the note and instrument so that Silence can
          // still find the envelope.
          if (c.Note == XmKeyOff) voices[size_t(ch)].KeyOff = t;
          // Notes 1..96 are playable pitches. A new note replaces the channel's record and clears
          // any earlier key-off.
          if (c.Note >= 1 && c.Note <= 96) {
            voices[size_t(ch)] = {t, -1, c.Instrument, c.Note};
            used[size_t(ch)] = true;
            if (xm.Instruments[c.Instrument - 1].Samples[0].Type & 3) widestChord = std::max(widestChord, ++looped[c.Instrument]);
          }
        }
      }
    }
    // At least eight distinct channels must play a note somewhere in the song.
    EXPECT_GE(std::count(used.begin(), used.end(), true), 8) << "melody, harmony, bass and drums";
    EXPECT_GE(widestChord, 3) << "chords of three notes";
    // Nothing may still sound when the song starts over, or the join would click.
    for (int ch = 0; ch < xm.Channels; ++ch)
      EXPECT_LE(Silence(xm, voices[size_t(ch)], tick), length + 0.01) << "channel " << ch;

    // A zero handle means the mixer refused the file.
    pd::TSongHandle song = audio.LoadSong(Sound(name).string());
    EXPECT_NE(song, 0u) << "the mixer refused it";
  }
  // Every effect must also open in the mixer, using the device already started above.
  for (const char* name : EffectFiles) EXPECT_NE(audio.OpenEffect(Sound(std::string(name) + ".wav").string()), 0u) << name;
  audio.Close();
}

// Builds only two effects into a private folder, then moves check.sfx's time an hour past its
// output so that it alone is stale. check.wav must get a later time while pop.wav keeps its own.
// The rebuilt bytes must equal the first, so the output is deterministic.
TEST(AudioBuild, RebuildsOnlyWhatChanged) {
  const fs::path dir = fs::temp_directory_path() / ("pdc_rebuild_test_" + std::to_string(::getpid()));
  fs::create_directories(dir / "content" / "sounds");
  fs::copy_file(fs::path(PD_CONTENT_DIR) / "sounds" / "check.sfx", dir / "content" / "sounds" / "check.sfx");
  fs::copy_file(fs::path(PD_CONTENT_DIR) / "sounds" / "pop.sfx", dir / "content" / "sounds" / "pop.sfx");
  TBuildContext context{(dir / "content").string(), (dir / "game").string(), {}};
  std::string error;
  ASSERT_TRUE(BuildSounds(context, error)) << error;
  const fs::path check = dir / "game" / "Sounds" / "check.wav", pop = dir / "game" / "Sounds" / "pop.wav";
  const std::string first = ReadAll(check);
  const auto checkMade = fs::last_write_time(check), popMade = fs::last_write_time(pop);
  // A source edited after its output was made brings it back; the rest are left alone.
  fs::last_write_time(dir / "content" / "sounds" / "check.sfx", checkMade + std::chrono::hours(1));
  ASSERT_TRUE(BuildSounds(context, error)) << error;
  EXPECT_GT(fs::last_write_time(check), checkMade);
  EXPECT_EQ(fs::last_write_time(pop), popMade);
  EXPECT_EQ(ReadAll(check), first);  // and the same bytes again
  fs::remove_all(dir);
}

TEST(AudioBuild, ABrokenSourceNamesItsFileAndLine) {
  const fs::path dir = fs::temp_directory_path() / ("pdc_broken_test_" + std::to_string(::getpid()));
  fs::create_directories(dir / "content" / "sounds");
  // The third line, frequency = high, is the bad one, so the message must name it. No wav may be
  // left behind for the failed source.
  std::ofstream(dir / "content" / "sounds" / "bad.sfx") << "[voice]\nwave = sine\nfrequency = high\n";
  std::string error;
  EXPECT_FALSE(BuildSounds({(dir / "content").string(), (dir / "game").string(), {}}, error));
  EXPECT_NE(error.find("bad.sfx: line 3"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(dir / "game" / "Sounds" / "bad.wav"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pdc
