/*
 * Checks the song compiler CompileSong, which turns a text score into a TXmModule, and the chord
 * helpers ParseChord and VoiceChord. Base declares the settings, two instruments, a drum and five
 * channels. Each test appends patterns, parts and an [order], then reads cells back with At.
 * Compile serves include files from a map and fails the test on any error. CompileError expects a
 * failure and returns the message so it can be matched.
 */
#include <gtest/gtest.h>

#include <map>

#include "pdc/audio/chords.h"
#include "pdc/audio/song.h"
#include "pdc/text/text_lines.h"

namespace pdc {
namespace {

// Two instruments, a drum, four channels and two one-bar patterns of 8 rows.
const std::string Base = R"(title = Test
bpm = 120
speed = 3
rows_per_beat = 2
beats_per_bar = 4
[instrument lead]
base = C5
loop = yes
cycles = 8
envelope = 0:0 1:64 4:0
sustain = 1
[voice]
wave = square
[instrument kick]
[voice]
wave = sine
frequency = 60
decay = 0.05
[drums]
k = kick C4
[channels]
lead = lead gate=0.5 volume=40
pad1 = lead low=G3
pad2 = lead
pad3 = lead
drum = kick
)";

TXmModule Compile(const std::string& body, std::map<std::string, std::string> includes = {}) {
  TXmModule m;
  std::string error;
  // Unknown include names return false, which CompileSong reports as "cannot read".
  auto reader = [&](const std::string& name, std::string& text) {
    auto it = includes.find(name);
    if (it == includes.end()) return false;
    text = it->second;
    return true;
  };
  EXPECT_TRUE(CompileSong(Base + body, reader, m, error)) << error;
  return m;
}

std::string CompileError(const std::string& source) {
  TXmModule m;
  std::string error;
  auto none = [](const std::string&, std::string&) { return false; };
  EXPECT_FALSE(CompileSong(source, none, m, error)) << source;
  return error;
}

// Cells are stored row by row, Channels cells to a row: with 6 channels, row 6 of channel 4 is
// cell 6*6+4 = 40.
const TXmCell& At(const TXmModule& m, int pattern, int row, int channel) {
  return m.Patterns[size_t(pattern)].Cells[size_t(row * m.Channels + channel)];
}

TEST(Song, NotesLengthsVolumesAndGates) {
  TXmModule m = Compile(R"(
[pattern a bars=1]
lead: C5:2 E5@20 - off:2 |
drum: k:4 k |
[order]
a
)");
  EXPECT_EQ(m.Name, "Test");
  EXPECT_EQ(m.Bpm, 120);
  EXPECT_EQ(m.Speed, 3);
  EXPECT_EQ(m.Channels, 6);  // five, made even
  ASSERT_EQ(m.Patterns.size(), 1u);
  EXPECT_EQ(m.Patterns[0].Rows, 8);
  // Notes are numbered with C0 as 1, so C5 is 5*12+1 = 61, E5 is 65 and C4 is 49.
  EXPECT_EQ(At(m, 0, 0, 0).Note, 61);  // C5
  EXPECT_EQ(At(m, 0, 0, 0).Instrument, 1);
  // The channel's volume=40 is written as 0x10 + 40, the set-volume range of the XM volume column;
  // "@20" overrides it for one note.
  EXPECT_EQ(At(m, 0, 0, 0).Volume, 0x10 + 40);
  // gate=0.5 keys a note off halfway through its length. C5:2 spans rows 0-1 and is cut at row 1,
  // E5 takes the carried length 2 and is cut at row 3, "-" holds rows 4-5, and off:2 lands on row
  // 6, filling 8 rows.
  EXPECT_EQ(At(m, 0, 1, 0).Note, XmKeyOff);  // half of two rows
  EXPECT_EQ(At(m, 0, 2, 0).Note, 65);      // E5, the length carried over
  EXPECT_EQ(At(m, 0, 2, 0).Volume, 0x10 + 20);
  EXPECT_EQ(At(m, 0, 3, 0).Note, XmKeyOff);
  EXPECT_TRUE(At(m, 0, 4, 0).Empty());  // "-" adds nothing
  EXPECT_EQ(At(m, 0, 6, 0).Note, XmKeyOff);
  EXPECT_EQ(At(m, 0, 0, 4).Note, 49);  // the drum's note, C4
  EXPECT_EQ(At(m, 0, 0, 4).Instrument, 2);
  // The drum's k:4 fills rows 0-3, so the next k starts on row 4.
  EXPECT_EQ(At(m, 0, 4, 4).Instrument, 2);
  EXPECT_TRUE(At(m, 0, 0, 5).Empty());  // the padding channel
}

TEST(Song, ChordsAreVoicedCloseAboveTheLowNote) {
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"C", {43, 48, 52}},          // G3 C4 E4
      {"Am", {45, 48, 52}},         // A3 C4 E4
      {"G7", {43, 47, 53}},         // the fifth left out: G3 B3 F4
      {"F#m", {45, 49, 54}},        // A3 C#4 F#4
      {"Bbmaj7", {45, 46, 50}},     // A3 Bb3 D4
  };
  for (const auto& [symbol, notes] : cases) {
    int root;
    std::vector<int> intervals;
    ASSERT_TRUE(ParseChord(symbol, root, intervals)) << symbol;
    // Three notes, the lowest at or above 43 (G3), laid out as closely as possible.
    EXPECT_EQ(VoiceChord(root, intervals, 3, 43, false), notes) << symbol;
  }
  int root;
  std::vector<int> intervals;
  // H, a "maj" without 7, a lowercase root, a sharp followed by a flat, and an empty symbol are
  // all refused.
  for (const char* bad : {"H", "Cmaj", "c", "C#b", ""}) EXPECT_FALSE(ParseChord(bad, root, intervals)) << bad;
  ASSERT_TRUE(ParseChord("C", root, intervals));
  EXPECT_EQ(VoiceChord(root, intervals, 4, 40, true), (std::vector<int>{48, 52, 55, 60}));  // from the root

  TXmModule m = Compile(R"(
[pattern a bars=1]
pad1+pad2+pad3: C:4 Am:2 off:2 |
[order]
a
)");
  // pad1's low=G3 spreads the C chord as G3 C4 E4 (43, 48, 52) over pad1 to pad3, plus one for XM
  // numbering; Am on row 4 starts at A3, 45+1 = 46.
  EXPECT_EQ(At(m, 0, 0, 1).Note, 44);
  EXPECT_EQ(At(m, 0, 0, 2).Note, 49);
  EXPECT_EQ(At(m, 0, 0, 3).Note, 53);
  EXPECT_EQ(At(m, 0, 4, 1).Note, 46);
  for (int ch = 1; ch <= 3; ++ch) EXPECT_EQ(At(m, 0, 6, ch).Note, XmKeyOff);
}

TEST(Song, ArpeggiosPartsRepeatsPanningAndEffects) {
  const std::string channels = "arp = lead arp=1 arp_pattern=0,2,1 low=C4 pan=32\n";
  TXmModule m = Compile(channels + R"(
[part two]
k:2
[pattern a bars=1]
arp*: C:4 -:4 |
drum: <two>*3 k!A04 |
[pattern b bars=1]
lead: -:8 |
[order]
a b*2 a
)");
  EXPECT_EQ(m.Orders, (std::vector<uint8_t>{0, 1, 1, 0}));
  // The arp channel is declared after lead, the three pads and the drum, so it is channel 5, and
  // six channels need no padding.
  const int arp = 5;
  EXPECT_EQ(m.Channels, 6);
  // The chord tones C4 E4 G4, taken in arp_pattern order 0,2,1, give C G E, one per row.
  const int expected[4] = {48, 55, 52, 48};  // C4 G4 E4, then round again
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(At(m, 0, r, arp).Note, expected[r] + 1) << r;
    EXPECT_EQ(At(m, 0, r, arp).Effect, 8);
    // pan=32 becomes effect 8 (set panning) with parameter 32 on every arpeggio note.
    EXPECT_EQ(At(m, 0, r, arp).Param, 32);
  }
  // <two>*3 plays part two's k:2 three times (rows 0, 2 and 4); then k!A04 on row 6 carries effect
  // A with parameter 04.
  for (int r : {0, 2, 4}) EXPECT_EQ(At(m, 0, r, 4).Note, 49) << r;
  EXPECT_EQ(At(m, 0, 6, 4).Effect, 0xA);
  EXPECT_EQ(At(m, 0, 6, 4).Param, 0x04);
}

TEST(Song, IncludesReadSharedInstruments) {
  TXmModule m = Compile(R"(
include = more.inc
[channels]
[pattern a bars=1]
drum: hh:8 |
[order]
a
)",
                        {{"more.inc", "[instrument hat]\n[voice]\nwave = noise\ndecay = 0.05\n[drums]\nhh = hat C4\n"}});
  ASSERT_EQ(m.Instruments.size(), 3u);
  EXPECT_EQ(m.Instruments[2].Name, "hat");
  // The included hat is the third instrument, and cells number instruments from 1, so it appears
  // as 3.
  EXPECT_EQ(At(m, 0, 0, 4).Instrument, 3);
}

TEST(Song, LoopedInstrumentsLoopTheirWholeSample) {
  TXmModule m = Compile("[pattern a bars=1]\nlead: C5:8 |\n[order]\na\n");
  const TXmSample& s = m.Instruments[0].Sample;
  ASSERT_TRUE(s.Loop);
  // A looped instrument loops from its first sample to its last.
  EXPECT_EQ(s.LoopStart, 0u);
  EXPECT_EQ(s.LoopLength, s.Data.size());
  EXPECT_EQ(s.Data.size(), 84u * 8u);  // C5 is a cycle of 84 samples; eight of them
  EXPECT_FALSE(m.Instruments[1].Sample.Loop);
}

TEST(Song, RefusesMistakesNamingTheLine) {
  auto song = [](const std::string& body) { return Base + body; };
  // bars=40 gives 40*4*2 = 320 rows, over the 256 limit. Part p names itself, so it is too deep.
  // 64*64*64 repetitions are too many notes. @65 is above the volume range, and a lowercase effect
  // letter is a bad token. The last two cases omit Base.
  const std::pair<std::string, const char*> cases[] = {
      {song("[pattern a bars=1]\nlead: C5:4 |\n[order]\na\n"), "bar check"},
      {song("[pattern a bars=1]\nlead: C5:4 D5:6\n[order]\na\n"), "runs past"},
      {song("[pattern a bars=1]\nbass: C5:8\n[order]\na\n"), "no channel \"bass\""},
      {song("[pattern a bars=1]\nlead: Q5:8\n[order]\na\n"), "not a note or drum"},
      {song("[pattern a bars=1]\npad1+pad2: Cmajor:8\n[order]\na\n"), "not a chord"},
      {song("[pattern a bars=1]\nlead*: C:8\n[order]\na\n"), "has no arp"},
      {song("[pattern a bars=1]\nlead: <nothing>\n[order]\na\n"), "no part"},
      {song("[part p]\n<p> <p>\n[pattern a bars=1]\nlead: <p>\n[order]\na\n"), "too deep"},
      {song("[part p]\nC5:1\n[part q]\n<p>*64 <p>*64\n[part r]\n<q>*64\n[pattern a bars=1]\nlead: <r>*64\n[order]\na\n"),
       "too many notes"},
      {song("[pattern a bars=1]\nlead: C5:8@65\n[order]\na\n"), "bad token"},
      {song("[pattern a bars=1]\nlead: C5:8!a04\n[order]\na\n"), "bad token"},
      {song("[pattern a bars=1]\nlead: C5:0\n[order]\na\n"), "bad token"},
      {song("[pattern a bars=1]\nlead C5:8\n[order]\na\n"), "expected \"channel: notes\""},
      {song("[pattern a bars=40]\n[order]\na\n"), "at most 256 rows"},
      {song("[pattern a bars=1]\n[order]\nb\n"), "no pattern \"b\""},
      {song("[pattern a bars=1]\n[order]\n"), "[order] must list"},
      {song("restart = 3\n"), "no instrument \"3\""},  // settings come before the sections
      {song("[pattern a bars=1]\n[pattern a bars=1]\n"), "defined twice"},
      {song("[channels]\nlead2 = nothing\n"), "no instrument \"nothing\""},
      {song("[channels]\nlead2 = lead gate=2\n"), "bad channel option"},
      {song("[drums]\nC4 = kick C4\n"), "name = instrument note"},
      {song("include = ../secret\n"), "same folder"},
      {song("include = missing.inc\n"), "cannot read missing.inc"},
      {song("[voice]\n"), "belongs to an [instrument]"},
      {song("[instrument x]\nloop = yes\n[voice]\nwave = noise\n"), "steady tone"},
      {song("[instrument x]\nsustain = 3\n[voice]\n"), "sustain names a point"},
      {song("[instrument x]\nbase = C0\nloop = yes\ncycles = 400\n[voice]\n"), "longer than 10 seconds"},
      {song("[instrument x]\nenvelope = 3:0 1:64\n[voice]\n"), "bad value for envelope"},
      {song("[stuff]\n"), "unknown section"},
      {"bpm = 400\n", "bad value for bpm"},
      {"tempo = 4\n", "unknown song setting"},
  };
  for (const auto& [source, expected] : cases) {
    std::string error = CompileError(source);
    EXPECT_NE(error.find(expected), std::string::npos) << expected << " -> " << error;
  }
}

}  // namespace
}  // namespace pdc
