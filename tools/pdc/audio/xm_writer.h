#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pdc {

// A FastTracker 2 module (format version 0x0104) as the song compiler builds it: linear
// frequency table, one sample per instrument, 16-bit samples.
struct TXmCell {
  uint8_t Note = 0;        // 1 = C-0 .. 96 = B-7, 97 = key off, 0 = none
  uint8_t Instrument = 0;  // 1-based, 0 = none
  uint8_t Volume = 0;      // volume column byte (0x10..0x50 sets 0..64), 0 = none
  uint8_t Effect = 0;
  uint8_t Param = 0;
  bool Empty() const { return !Note && !Instrument && !Volume && !Effect && !Param; }
};

constexpr uint8_t XmKeyOff = 97;

struct TXmPattern {
  int Rows = 64;
  std::vector<TXmCell> Cells;  // row by row, Channels cells a row
};

struct TXmEnvelopePoint {
  uint16_t Tick = 0;
  uint16_t Value = 0;  // 0..64
};

struct TXmSample {
  std::string Name;
  std::vector<int16_t> Data;
  bool Loop = false;  // forward loop over [LoopStart, LoopStart + LoopLength)
  uint32_t LoopStart = 0, LoopLength = 0;  // in samples
  uint8_t Volume = 64;
  int8_t Finetune = 0;  // 1/128 semitone
  uint8_t Panning = 128;
  int8_t RelativeNote = 0;
};

struct TXmInstrument {
  std::string Name;
  TXmSample Sample;
  std::vector<TXmEnvelopePoint> VolumeEnvelope;  // up to 12 points; none = no envelope
  int SustainPoint = -1;
  uint16_t Fadeout = 0;
  uint8_t VibratoType = 0, VibratoSweep = 0, VibratoDepth = 0, VibratoRate = 0;
};

struct TXmModule {
  std::string Name;
  int Channels = 8;
  int Speed = 6;  // ticks per row
  int Bpm = 125;
  int RestartPosition = 0;
  std::vector<uint8_t> Orders;
  std::vector<TXmPattern> Patterns;
  std::vector<TXmInstrument> Instruments;
};

constexpr int XmMaxChannels = 32, XmMaxRows = 256, XmMaxEnvelopePoints = 12;

std::string XmBytes(const TXmModule& module);

}  // namespace pdc
