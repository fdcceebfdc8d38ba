#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "pdc/audio/song_instrument.h"

namespace pdc {

constexpr int MaxOrders = 256;

// What the song reader gathers before the patterns are written out.
struct TSourceLine {
  std::string_view Text;
  int Number = 0;
  std::string_view File;
};

struct TChannelDef {
  std::string Name;
  int Instrument = 0;  // 1-based
  double Gate = 1;     // part of each note's length before its key-off; 1 = none
  int Volume = -1;     // volume column of every note without its own, -1 = none
  int Length = 4;      // rows of a token without ":N"
  int Low = 43;        // lowest note of chords and arpeggios (G3)
  bool Root = false;   // chords and arpeggios start from their root
  int ArpStep = 0;     // rows per arpeggio note
  std::vector<int> ArpPattern{0, 1, 2, 3};
  int Pan = -1;        // panning set with every note, -1 = the instrument's
};

struct TDrumDef {
  std::string Name;
  int Instrument = 0;
  int Note = 48;
};

struct TPartSource {
  std::string Name;
  std::vector<TSourceLine> Lines;
};

struct TPatternSource {
  std::string Name;
  int Bars = 4;
  TSourceLine Header;
  std::vector<TSourceLine> Lines;
};

struct TOrderWord {
  std::string_view Text;
  TSourceLine Line;
};

struct TSongSource {
  std::string Title;
  int Bpm = 125, Speed = 6, RowsPerBeat = 4, BeatsPerBar = 4, Restart = 0;
  std::vector<TInstrumentDef> Instruments;
  std::vector<TChannelDef> Channels;
  std::vector<TDrumDef> Drums;
  std::vector<TPartSource> Parts;
  std::vector<TPatternSource> Patterns;
  std::vector<TOrderWord> Order;

  const TPartSource* FindPart(std::string_view name) const;
  const TPatternSource* FindPattern(std::string_view name) const;
  int FindInstrument(std::string_view name) const;  // 1-based, 0 = none
};

bool SetSongKey(TSongSource& song, std::string_view key, std::string_view value, std::string& error);
// "lead = lead gate=0.8 volume=40"
bool AddChannel(TSongSource& song, std::string_view line, std::string& error);
// "k = kick C4"
bool AddDrum(TSongSource& song, std::string_view line, std::string& error);

}  // namespace pdc
