/*
 * Tests the synthesiser. RenderSound turns a parsed TSoundDef into 16-bit samples through
 * RenderVoice for each voice and Normalize to the peak level, and WavBytes wraps samples in a WAV
 * file. RenderLoop renders voices as a repeating block, and XmTuning picks the relative note and
 * finetune that make a sample sound at its base note. Output is checked for identical bytes on
 * repeated renders, exact peak level, no clipping, correct pitch and a seamless loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pdc/audio/song_instrument.h"
#include "pdc/audio/sound_def.h"
#include "pdc/audio/synth.h"
#include "pdc/text/text_lines.h"
#include "pdc/audio/wav_writer.h"

namespace pdc {
namespace {

// A parse failure is reported through EXPECT_TRUE, so the test goes on with whatever def holds.
TSoundDef Parse(const char* text) {
  TSoundDef def;
  std::string error;
  EXPECT_TRUE(ParseSoundDef(text, def, error)) << error;
  return def;
}

// Widening to int before abs keeps -32768 from overflowing and lets it count as 32768.
int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
  return peak;
}

// Three voices switch on most settings, including a noise voice with no seed and a third voice
// starting 0.05 seconds in, so determinism and normalisation are tested on a busy mix.
const char* const Busy = R"(
[voice]
wave = noise
frequency = 9000
decay = 0.2
lowpass = 3000
resonance = 0.9
drive = 8
[voice]
wave = saw
frequency = 110
slide = 24
vibrato_depth = 1
vibrato_speed = 9
detune = 20
volume = 4
[voice]
start = 0.05
wave = square
frequency = C6
arpeggio = 0 4 7
arpeggio_step = 0.02
arpeggio_loop = yes
duty_sweep = 2
punch = 2
)";

TEST(Synth, TheSameSourceGivesTheSameBytes) {
  // Rendering twice from two separate parses must give byte-identical WAV files, noise voice
  // included.
  std::string a = WavBytes(RenderSound(Parse(Busy)));
  std::string b = WavBytes(RenderSound(Parse(Busy)));
  EXPECT_EQ(a, b);
}

TEST(Synth, WavHeaderDescribes16BitMonoAt44100) {
  std::vector<int16_t> samples{1, -2, 3};
  std::string w = WavBytes(samples);
  // The 44-byte header plus 2 bytes for each of three samples gives 50 bytes. The RIFF size at
  // offset 4 is those 50 bytes less the 8 of the RIFF tag and size, and the data size at offset 40
  // is 6.
  ASSERT_EQ(w.size(), 44u + 6u);
  auto u32 = [&](size_t at) { return uint32_t(uint8_t(w[at]) | uint8_t(w[at + 1]) << 8 | uint8_t(w[at + 2]) << 16 | uint8_t(w[at + 3]) << 24); };
  auto u16 = [&](size_t at) { return uint16_t(uint8_t(w[at]) | uint8_t(w[at + 1]) << 8); };
  EXPECT_EQ(w.substr(0, 4), "RIFF");
  EXPECT_EQ(u32(4), 42u);
  EXPECT_EQ(w.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 1);  // mono
  EXPECT_EQ(u32(24), 44100u);
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(w.substr(36, 4), "data");
  EXPECT_EQ(u32(40), 6u);
  // The second sample sits at offset 44 + 2 = 46.
  EXPECT_EQ(int16_t(u16(46)), -2);
}

TEST(Synth, SoundsPeakAtTheirLevelAndNeverClip) {
  const std::pair<const char*, double> cases[] = {{Busy, -3}, {"peak = -0.0\n[voice]\nwave = square\n", 0},
                                                  {"peak = -12\n[voice]\nwave = sine\n", -12}};
  for (auto [text, db] : cases) {
    std::vector<int16_t> s = RenderSound(Parse(text));
    // The expected peak is 10^(dB/20) of full scale, so -3 dB gives about 0.708 * 32767, rounded
    // to 23197, and -12 dB gives 8231. Busy sets no peak and is expected at -3.
    int expected = int(std::lround(std::pow(10.0, db / 20) * 32767));
    EXPECT_NEAR(Peak(s), expected, 1) << text;
    EXPECT_LE(Peak(s), 32767);
    // -32768 has no positive mirror, so its absence shows the output stays within the symmetric
    // range of 32767 either side of zero.
    EXPECT_EQ(std::count(s.begin(), s.end(), int16_t(-32768)), 0);
  }
}

TEST(Synth, SilenceStaysSilent) {
  // All-zero input must come out all zero rather than scaled by a zero peak.
  std::vector<int16_t> s = Normalize(std::vector<float>(100, 0.0f), -3);
  EXPECT_EQ(Peak(s), 0);
}

TEST(Synth, PitchFollowsTheFrequency) {
  TVoice v;
  v.Wave = TWave::Sine;
  v.Frequency = 441;
  v.Attack = 0;
  v.Sustain = 1;
  v.Decay = 0;
  std::vector<float> s = RenderVoice(v);
  int rises = 0;
  // With no attack or decay and a sustain of 1, counting rises through zero over the whole voice
  // counts its cycles, about 441.
  for (size_t i = 1; i < s.size(); ++i) rises += s[i - 1] < 0 && s[i] >= 0;
  EXPECT_NEAR(rises, 441, 1);
}

TEST(Synth, ALoopJoinsItsStartWithoutAStep) {
  TVoice saw;
  saw.Wave = TWave::Saw;
  saw.Detune = 9;
  saw.LowPass = 1500;
  TVoice square;
  square.Wave = TWave::Square;
  square.Transpose = -12;
  // The returned length is the product of the two counts, 168 * 64 samples.
  std::vector<float> loop = RenderLoop({saw, square}, 168, 64, 0.2);
  ASSERT_EQ(loop.size(), 168u * 64u);
  float inside = 0;
  // The largest step between neighbouring samples is the bound the wrap-around step must stay
  // under.
  for (size_t i = 1; i < loop.size(); ++i) inside = std::max(inside, std::fabs(loop[i] - loop[i - 1]));
  // The step from the last sample back to the first is an ordinary one.
  EXPECT_LE(std::fabs(loop.front() - loop.back()), inside);
}

TEST(Synth, TuningMakesTheBaseNoteSoundAtItsPitch) {
  // Played at note index n, a sample with relative note r and finetune f runs at
  // 8363 * 2^((n - 48 + r + f / 128) / 12) samples a second.
  const std::pair<int, double> cases[] = {{48, NoteFrequency(48)}, {60, 44100.0 / 84}, {36, 44100.0 / 337}, {24, 50}};
  for (auto [base, sampleHz] : cases) {
    int8_t rel, fine;
    // For base 48 with the sample at NoteFrequency(48), the rate must come out at 44100, which
    // needs rel + fine / 128 of about 28.78 semitones.
    XmTuning(base, sampleHz, rel, fine);
    double rate = 8363 * std::pow(2.0, (base - 48 + rel + fine / 128.0) / 12);
    // What is heard is the sample's own frequency times the playback rate over 44100, and it must
    // be within half a cent of the base note.
    double sounding = sampleHz * rate / 44100;
    double cents = 1200 * std::log2(sounding / NoteFrequency(base));
    EXPECT_NEAR(cents, 0, 0.5) << base;
  }
}

}  // namespace
}  // namespace pdc
