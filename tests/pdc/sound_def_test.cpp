/*
 * Checks the text format of sound definitions. Settings before the first [voice] belong to the
 * whole sound, and each [voice] header opens one more voice. ParseSoundDef either fills a
 * TSoundDef or returns false with a message in error, while ParseNote and NoteFrequency turn note
 * names into pitches. The refusal cases expect each message to name the offending line, counting
 * from 1 and including blank lines, or else to name the broken rule when it concerns a whole
 * voice.
 */
#include <gtest/gtest.h>

#include "pdc/audio/sound_def.h"
#include "pdc/text/text_lines.h"

namespace pdc {
namespace {

TEST(SoundDef, ReadsEveryKindOfSetting) {
  TSoundDef def;
  std::string error;
  // The source mixes a full-line comment, a trailing comment, a note name, a decimal arpeggio list
  // and a yes flag, so one call covers each way a value can be written.
  ASSERT_TRUE(ParseSoundDef(R"(# a comment
peak = -6
[voice]
wave = triangle   # trailing comment
frequency = A4
arpeggio = 0 -3 7.5
arpeggio_loop = yes
seed = 12
[voice]
wave = noise
frequency = 1234.5
start = 0.25
)",
                            def, error))
      << error;
  EXPECT_EQ(def.PeakDb, -6);
  ASSERT_EQ(def.Voices.size(), 2u);
  EXPECT_EQ(def.Voices[0].Wave, TWave::Triangle);
  EXPECT_DOUBLE_EQ(def.Voices[0].Frequency, 440);
  EXPECT_EQ(def.Voices[0].Arpeggio, (std::vector<double>{0, -3, 7.5}));
  EXPECT_TRUE(def.Voices[0].ArpeggioLoop);
  EXPECT_EQ(def.Voices[0].Seed, 12u);
  EXPECT_EQ(def.Voices[1].Wave, TWave::Noise);
  EXPECT_DOUBLE_EQ(def.Voices[1].Frequency, 1234.5);
  EXPECT_DOUBLE_EQ(def.Voices[1].Start, 0.25);
}

TEST(SoundDef, NotesNameTheirPitch) {
  const std::pair<const char*, double> cases[] = {{"A4", 440}, {"C4", 261.626}, {"F#5", 739.989},
                                                  {"Bb3", 233.082}, {"C0", 16.352}, {"B7", 3951.07}};
  // Expected pitches must match within 0.01 Hz; A4 is the 440 Hz anchor, and C0 and B7 are the two
  // ends of the accepted range.
  for (auto [name, hz] : cases) {
    int index;
    ASSERT_TRUE(ParseNote(name, index)) << name;
    EXPECT_NEAR(NoteFrequency(index), hz, 0.01) << name;
  }
  // One past each end of the range (C8, Cb0), a missing octave or letter, lowercase, a doubled
  // accidental and a negative octave must all be refused.
  for (const char* bad : {"H4", "C8", "Cb0", "C", "c4", "C#", "C##4", "C-4"}) {
    int index;
    EXPECT_FALSE(ParseNote(bad, index)) << bad;
  }
}

TEST(SoundDef, RefusesBadSourcesNamingTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "no [voice]"},
      {"peak = -3\n", "no [voice]"},
      {"peak = 2\n[voice]\n", "line 1"},
      {"volume = 1\n[voice]\n", "line 1"},
      {"[voice]\nwave = pulse\n", "line 2"},
      {"[voice]\nfrequency = loud\n", "line 2"},
      {"[voice]\nfrequency = 50000\n", "line 2"},
      {"[voice]\nduty = 0.99\n", "line 2"},
      {"[voice]\ndecay = -1\n", "line 2"},
      {"[voice]\ndecay = 1e400\n", "line 2"},
      {"[voice]\nslide = nan\n", "line 2"},
      {"[voice]\nloudness = 3\n", "unknown setting"},
      {"[voice]\n\n\nwave square\n", "line 4"},
      {"[voice]\narpeggio = 0 x\n", "line 2"},
      {"[voice]\nseed = 0\n", "line 2"},
      {"[sound]\n", "line 1"},
      {"[voice]\nattack = 0\nsustain = 0\ndecay = 0\n", "last longer than 0"},
      {"[voice]\nstart = 9\nsustain = 2\n", "within 10 seconds"},
  };
  for (auto [text, expected] : cases) {
    TSoundDef def;
    std::string error;
    EXPECT_FALSE(ParseSoundDef(text, def, error)) << text;
    EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
  }
}

TEST(SoundDef, LimitsTheNumberOfVoices) {
  std::string text;
  // The loop runs MaxVoices + 1 times, giving one section more than allowed.
  for (size_t i = 0; i <= MaxVoices; ++i) text += "[voice]\n";
  TSoundDef def;
  std::string error;
  EXPECT_FALSE(ParseSoundDef(text, def, error));
}

}  // namespace
}  // namespace pdc
