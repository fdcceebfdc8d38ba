#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "pdc/audio/synth.h"
#include "pdc/audio/xm_writer.h"

namespace pdc {

// An instrument of a song: synthesiser voices rendered into its sample, plus how the tracker
// plays it (volume envelope, fadeout, vibrato, sample volume and panning).
struct TInstrumentDef {
  std::string Name;
  int Base = 48;  // the note the sample is rendered at (C4)
  bool Loop = false;  // one steady cycle, repeated while the note is held
  int Cycles = 64;    // base-tone cycles in the loop
  double Pwm = 0;     // square duty swing over one loop
  double PeakDb = -1;
  std::vector<TVoice> Voices;
  std::vector<bool> FrequencyGiven;  // per voice: a fixed frequency instead of the base note
  std::vector<TXmEnvelopePoint> Envelope;
  int SustainPoint = -1;
  int Fadeout = 0;
  int Volume = 64;
  int Panning = 128;
  int VibratoType = 0, VibratoDepth = 0, VibratoRate = 0, VibratoSweep = 0;
};

bool SetInstrumentKey(TInstrumentDef& def, std::string_view key, std::string_view value, std::string& error);
// Adds a voice setting to the instrument's last voice.
bool SetInstrumentVoiceKey(TInstrumentDef& def, std::string_view key, std::string_view value, std::string& error);
bool BuildInstrument(const TInstrumentDef& def, TXmInstrument& out, std::string& error);

// The relative note and finetune that make a sample holding a tone of sampleHz (recorded at
// SampleRate) sound at the pitch of note index base when the tracker plays that note.
void XmTuning(int base, double sampleHz, int8_t& relativeNote, int8_t& finetune);

}  // namespace pdc
