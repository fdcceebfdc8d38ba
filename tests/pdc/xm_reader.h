#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pdc/audio/xm_writer.h"

namespace pdc {

// A FastTracker 2 module read back field by field, to check what the writer wrote.
struct TXmFile {
  std::string Name, Tracker;
  uint16_t Version = 0;
  uint32_t HeaderSize = 0;
  uint16_t SongLength = 0, Restart = 0, Channels = 0, PatternCount = 0, InstrumentCount = 0, Flags = 0;
  uint16_t Speed = 0, Bpm = 0;
  std::vector<uint8_t> Orders;  // SongLength entries

  struct TPattern {
    uint16_t Rows = 0;
    uint16_t PackedSize = 0;
    std::vector<TXmCell> Cells;  // Rows x Channels
  };
  std::vector<TPattern> Patterns;

  struct TSample {
    uint32_t Length = 0, LoopStart = 0, LoopLength = 0;  // bytes, as stored
    uint8_t Volume = 0, Type = 0, Panning = 0;
    int8_t Finetune = 0, RelativeNote = 0;
    std::string Name;
    std::vector<int16_t> Data;  // decoded
  };
  struct TInstrument {
    uint32_t HeaderSize = 0, SampleHeaderSize = 0;
    std::string Name;
    std::vector<TXmEnvelopePoint> VolumeEnvelope;
    uint8_t SustainPoint = 0, VolumeType = 0;
    uint8_t VibratoType = 0, VibratoSweep = 0, VibratoDepth = 0, VibratoRate = 0;
    uint16_t Fadeout = 0;
    std::vector<TSample> Samples;
  };
  std::vector<TInstrument> Instruments;
};

// False with a reason when the bytes are not a well-formed module as the writer makes them.
bool ReadXm(std::string_view bytes, TXmFile& out, std::string& error);

// Seconds one pass of the order list takes at the module's speed and tempo (no tempo effects).
double XmDurationSeconds(const TXmFile& xm);

}  // namespace pdc
