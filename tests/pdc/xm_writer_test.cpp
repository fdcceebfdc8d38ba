/*
 * Tests XmBytes by writing a small module and reading it back with ReadXm field by field. The
 * checks cover header counts and flags, packed pattern data, instrument and sample headers, and
 * delta-coded sample data. Damaged copies of the same bytes check that the reader refuses them,
 * and a last test hands the file to the game's SDL mixer to confirm it loads and plays.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "pdc/audio/xm_writer.h"
#include "platform/sdl_audio.h"
#include "xm_reader.h"

namespace pdc {
namespace {

// Four channels and two patterns are played in the order 0, 1, 0. The lead instrument sets a loop,
// an envelope with a sustain point, fadeout and vibrato, while the drum keeps its defaults, so
// both a full and a bare instrument are written.
TXmModule SmallModule() {
  TXmModule m;
  m.Name = "Test Song";
  m.Channels = 4;
  m.Speed = 5;
  m.Bpm = 140;
  m.RestartPosition = 1;
  TXmPattern p;
  p.Rows = 2;
  // Cells are stored row by row, so with 4 channels cell 5 is row 1, channel 1 and cell 7 is row
  // 1, channel 3.
  p.Cells.resize(8);
  p.Cells[0] = {49, 1, 0x50, 0x0F, 0x06};  // every field: stored as five plain bytes
  p.Cells[1] = {XmKeyOff, 0, 0, 0, 0};
  p.Cells[5] = {0, 0, 0, 0x08, 0x80};
  p.Cells[7] = {61, 2, 0, 0, 0};
  TXmPattern empty;
  empty.Rows = 16;
  empty.Cells.resize(64);
  m.Patterns = {p, empty};
  m.Orders = {0, 1, 0};

  TXmInstrument lead;
  lead.Name = "lead";
  lead.Sample.Name = "lead";
  lead.Sample.Data = {0, 1000, -1000, 32767, -32767, 5};
  lead.Sample.Loop = true;
  // Loop positions are given in samples here and read back in bytes, so 2 and 4 become 4 and 8.
  lead.Sample.LoopStart = 2;
  lead.Sample.LoopLength = 4;
  lead.Sample.Volume = 40;
  lead.Sample.Finetune = -29;
  lead.Sample.RelativeNote = 29;
  lead.Sample.Panning = 100;
  lead.VolumeEnvelope = {{0, 0}, {2, 64}, {10, 0}};
  lead.SustainPoint = 1;
  lead.Fadeout = 512;
  lead.VibratoDepth = 3;
  lead.VibratoRate = 10;
  lead.VibratoSweep = 40;
  TXmInstrument drum;
  drum.Name = "drum";
  drum.Sample.Data = {100, -100, 50};
  m.Instruments = {lead, drum};
  return m;
}

TEST(XmWriter, HeaderFieldsReadBack) {
  std::string bytes = XmBytes(SmallModule());
  ASSERT_GE(bytes.size(), 80u);
  EXPECT_EQ(bytes.substr(0, 17), "Extended Module: ");
  // Offset 37 follows the 17-byte signature and the 20-byte name.
  EXPECT_EQ(uint8_t(bytes[37]), 0x1A);
  TXmFile xm;
  std::string error;
  ASSERT_TRUE(ReadXm(bytes, xm, error)) << error;
  EXPECT_EQ(xm.Name, "Test Song");
  EXPECT_EQ(xm.Version, 0x0104);
  // 4 bytes of size, eight 16-bit fields and 256 order bytes make 276.
  EXPECT_EQ(xm.HeaderSize, 276u);
  EXPECT_EQ(xm.SongLength, 3);
  EXPECT_EQ(xm.Restart, 1);
  EXPECT_EQ(xm.Channels, 4);
  EXPECT_EQ(xm.PatternCount, 2);
  EXPECT_EQ(xm.InstrumentCount, 2);
  EXPECT_EQ(xm.Flags, 1);  // linear frequencies
  EXPECT_EQ(xm.Speed, 5);
  EXPECT_EQ(xm.Bpm, 140);
  EXPECT_EQ(xm.Orders, (std::vector<uint8_t>{0, 1, 0}));
}

TEST(XmWriter, PatternsArePackedAndUnpackBack) {
  const TXmModule m = SmallModule();
  TXmFile xm;
  std::string error;
  ASSERT_TRUE(ReadXm(XmBytes(m), xm, error)) << error;
  // 5 plain bytes, key-off (2), three empty cells (1 each), effect and parameter (3), two
  // empty cells, note and instrument (3).
  EXPECT_EQ(xm.Patterns[0].PackedSize, 5 + 2 + 3 + 3 + 1 + 3);
  EXPECT_EQ(xm.Patterns[1].PackedSize, 0);  // an empty pattern has no data
  EXPECT_EQ(xm.Patterns[1].Rows, 16);
  for (size_t i = 0; i < 8; ++i) {
    const TXmCell& a = m.Patterns[0].Cells[i];
    const TXmCell& b = xm.Patterns[0].Cells[i];
    EXPECT_TRUE(a.Note == b.Note && a.Instrument == b.Instrument && a.Volume == b.Volume &&
                a.Effect == b.Effect && a.Param == b.Param)
        << "cell " << i;
  }
}

TEST(XmWriter, InstrumentAndSampleHeadersReadBack) {
  const TXmModule m = SmallModule();
  TXmFile xm;
  std::string error;
  ASSERT_TRUE(ReadXm(XmBytes(m), xm, error)) << error;
  const TXmFile::TInstrument& lead = xm.Instruments[0];
  // The reader consumes 241 bytes of the instrument header, so 263 leaves 22 further bytes before
  // the sample header.
  EXPECT_EQ(lead.HeaderSize, 263u);
  EXPECT_EQ(lead.SampleHeaderSize, 40u);
  EXPECT_EQ(lead.Name, "lead");
  ASSERT_EQ(lead.VolumeEnvelope.size(), 3u);
  EXPECT_EQ(lead.VolumeEnvelope[1].Tick, 2);
  EXPECT_EQ(lead.VolumeEnvelope[1].Value, 64);
  EXPECT_EQ(lead.SustainPoint, 1);
  EXPECT_EQ(lead.VolumeType, 3);  // on, with sustain
  EXPECT_EQ(lead.Fadeout, 512);
  EXPECT_EQ(lead.VibratoDepth, 3);
  EXPECT_EQ(lead.VibratoRate, 10);
  EXPECT_EQ(lead.VibratoSweep, 40);
  ASSERT_EQ(lead.Samples.size(), 1u);
  const TXmFile::TSample& s = lead.Samples[0];
  // Six 16-bit samples make 12 bytes.
  EXPECT_EQ(s.Length, 12u);  // bytes
  EXPECT_EQ(s.LoopStart, 4u);
  EXPECT_EQ(s.LoopLength, 8u);
  EXPECT_EQ(s.Type, 0x11);  // 16-bit, forward loop
  EXPECT_EQ(s.Volume, 40);
  EXPECT_EQ(s.Finetune, -29);
  EXPECT_EQ(s.RelativeNote, 29);
  EXPECT_EQ(s.Panning, 100);
  EXPECT_EQ(s.Data, m.Instruments[0].Sample.Data);  // delta coding undone

  const TXmFile::TInstrument& drum = xm.Instruments[1];
  EXPECT_EQ(drum.VolumeType, 0);
  EXPECT_EQ(drum.Samples[0].Type, 0x10);
  EXPECT_EQ(drum.Samples[0].LoopLength, 0u);
  EXPECT_EQ(drum.Samples[0].Data, m.Instruments[1].Sample.Data);
}

TEST(XmReader, RefusesDamagedModules) {
  const std::string good = XmBytes(SmallModule());
  std::string wrongId = good, badHeaderSize = good, missingPattern = good, tail = good + "x";
  wrongId[0] = 'e';
  // The header size field starts at offset 60, after the signature, name, 0x1A byte, tracker and
  // version. Setting the low byte of 276 (0x114) to 0x20 gives 288, which no longer matches.
  badHeaderSize[60] = 0x20;
  // The order table starts at 60 + 20 = 80, and 7 is past the two patterns.
  missingPattern[80 + 2] = 7;  // the third order entry
  // The header ends at 60 + 276 = 336, so 336 + 12 cuts after the 9-byte pattern header and 3
  // bytes of packed data. Dropping the last 3 bytes leaves the drum's 6 bytes of sample data
  // short.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"signature", wrongId},
      {"header size", badHeaderSize},
      {"order past the patterns", missingPattern},
      {"cut in the header", good.substr(0, 100)},
      {"cut in a pattern", good.substr(0, 336 + 12)},
      {"cut in the sample data", good.substr(0, good.size() - 3)},
      {"trailing bytes", tail},
  };
  for (const auto& [what, bytes] : cases) {
    TXmFile xm;
    std::string error;
    EXPECT_FALSE(ReadXm(bytes, xm, error)) << what;
    EXPECT_FALSE(error.empty()) << what;
  }
}

TEST(XmWriter, TheGamesMixerLoadsTheModule) {
  namespace fs = std::filesystem;
  // The process id keeps test runs in separate processes from sharing one file.
  fs::path file = fs::temp_directory_path() / ("pdc_xm_test_" + std::to_string(::getpid()) + ".xm");
  std::string bytes = XmBytes(SmallModule());
  std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);  // a machine without sound still has this one
  pd::TSdlAudio audio;
  ASSERT_TRUE(audio.Start(44100, 16));
  pd::TSongHandle song = audio.LoadSong(file.string());
  // The test treats a handle of 0 as the mixer refusing the module.
  EXPECT_NE(song, 0u);
  audio.PlaySong(song);
  audio.Close();
  fs::remove(file);
}

}  // namespace
}  // namespace pdc
