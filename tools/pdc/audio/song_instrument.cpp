/*
 * Fills an instrument definition from its settings and turns it into a tracker instrument.
 * Instrument keys are range-checked into TInstrumentDef, and voice keys go to the newest voice.
 * BuildInstrument checks the voices and gives each voice without a set frequency one derived from
 * the base note. It renders either a one-shot mix or a looped steady cycle, normalises it to the
 * peak and tunes the sample with XmTuning.
 */
#include "pdc/audio/song_instrument.h"

#include <cmath>

#include "pdc/audio/sound_def.h"
#include "pdc/text/text_lines.h"

namespace pdc {
namespace {

constexpr double XmMiddleRate = 8363;  // what C-4 plays at without tuning
constexpr int XmMiddleNote = 48;       // C-4 as a note index

bool IntSetting(std::string_view value, int lo, int hi, int& out) {
  return ParseInt(value, out) && out >= lo && out <= hi;
}

// Reads words of the form tick:level, with ticks 0..65535 and levels 0..64. The first tick must be
// 0 and ticks must rise strictly: "0:64 8:32 40:0" passes, while "4:64" and "0:64 8:32 8:0" fail.
// An empty list, or more than XmMaxEnvelopePoints points, fails too.
bool ParseEnvelope(std::string_view value, std::vector<TXmEnvelopePoint>& points) {
  points.clear();
  for (std::string_view w : Words(value)) {
    size_t colon = w.find(':');
    int tick, level;
    if (colon == std::string_view::npos || !IntSetting(w.substr(0, colon), 0, 65535, tick) ||
        !IntSetting(w.substr(colon + 1), 0, 64, level))
      return false;
    if (points.empty() ? tick != 0 : tick <= points.back().Tick) return false;
    points.push_back({uint16_t(tick), uint16_t(level)});
  }
  return !points.empty() && points.size() <= size_t(XmMaxEnvelopePoints);
}

// Expects exactly four words: type, depth, rate and sweep. The type's position in Types is its
// number, from sine 0 through rampup 3.
bool ParseVibrato(std::string_view value, TInstrumentDef& def) {
  static constexpr std::string_view Types[] = {"sine", "square", "rampdown", "rampup"};
  std::vector<std::string_view> w = Words(value);
  if (w.size() != 4) return false;
  int type = -1;
  for (int i = 0; i < 4; ++i)
    if (w[0] == Types[i]) type = i;
  def.VibratoType = type;
  return type >= 0 && IntSetting(w[1], 0, 15, def.VibratoDepth) && IntSetting(w[2], 0, 63, def.VibratoRate) &&
         IntSetting(w[3], 0, 255, def.VibratoSweep);
}

}  // namespace

bool SetInstrumentKey(TInstrumentDef& def, std::string_view key, std::string_view value, std::string& error) {
  bool ok = false;
  // Cycles must be a multiple of 4 so that a looping voice transposed two octaves down still
  // completes whole cycles in the loop: 64 base cycles hold 16 of its cycles. Sustain is checked
  // here only against the envelope point limit. BuildInstrument checks it against the envelope
  // itself, since the two keys may come in either order.
  if (key == "base") ok = ParseNote(value, def.Base);
  else if (key == "loop") ok = ParseYesNo(value, def.Loop);
  else if (key == "cycles") ok = IntSetting(value, 4, 4096, def.Cycles) && def.Cycles % 4 == 0;
  else if (key == "pwm") ok = ParseNumber(value, def.Pwm) && def.Pwm >= 0 && def.Pwm <= 0.45;
  else if (key == "peak") ok = ParseNumber(value, def.PeakDb) && def.PeakDb <= 0 && def.PeakDb >= -40;
  else if (key == "envelope") ok = ParseEnvelope(value, def.Envelope);
  else if (key == "sustain") ok = IntSetting(value, 0, XmMaxEnvelopePoints - 1, def.SustainPoint);
  else if (key == "fadeout") ok = IntSetting(value, 0, 4095, def.Fadeout);
  else if (key == "volume") ok = IntSetting(value, 0, 64, def.Volume);
  else if (key == "panning") ok = IntSetting(value, 0, 255, def.Panning);
  else if (key == "vibrato") ok = ParseVibrato(value, def);
  else {
    error = "unknown instrument setting \"" + std::string(key) + "\"";
    return false;
  }
  if (!ok) error = "bad value for " + std::string(key) + ": \"" + std::string(value) + "\"";
  return ok;
}

bool SetInstrumentVoiceKey(TInstrumentDef& def, std::string_view key, std::string_view value, std::string& error) {
  if (def.Voices.empty()) {
    error = "a voice setting outside [voice]";
    return false;
  }
  // The flag is set before the value is parsed. It tells BuildInstrument not to derive this
  // voice's frequency from the base note.
  if (key == "frequency") def.FrequencyGiven.back() = true;
  return SetVoiceKey(def.Voices.back(), key, value, error);
}

// The tracker plays note base at XmMiddleRate shifted by base - XmMiddleNote semitones. rate is
// the playback rate that makes a sampleHz tone sound at the base note, and semis is the shift
// still missing. That shift is rounded to 1/128 semitone and split into the nearest whole semitone
// plus a remainder: total 300 gives relativeNote 2 and finetune 44, and total -200 gives -2 and
// 56.
void XmTuning(int base, double sampleHz, int8_t& relativeNote, int8_t& finetune) {
  const double rate = SampleRate * NoteFrequency(base) / sampleHz;
  const double semis = 12 * std::log2(rate / XmMiddleRate) - (base - XmMiddleNote);
  const long total = std::lround(semis * 128);
  const long rel = std::lround(double(total) / 128);
  relativeNote = int8_t(rel);
  finetune = int8_t(total - rel * 128);
}

bool BuildInstrument(const TInstrumentDef& def, TXmInstrument& out, std::string& error) {
  if (def.Voices.empty()) {
    error = "instrument " + def.Name + " has no [voice]";
    return false;
  }
  if (def.Voices.size() > MaxVoices) {
    error = "instrument " + def.Name + " has more than " + std::to_string(MaxVoices) + " voices";
    return false;
  }
  // Length and end are checked only for one-shot instruments; a looping one is limited by its loop
  // length further down.
  for (const TVoice& v : def.Voices)
    if (!def.Loop && (v.Start + v.Length() > MaxSoundSeconds || v.Length() <= 0)) {
      error = "instrument " + def.Name + ": a voice must last longer than 0 and end within " +
              std::to_string(int(MaxSoundSeconds)) + " seconds";
      return false;
    }
  if (def.SustainPoint >= int(def.Envelope.size())) {
    error = "instrument " + def.Name + ": sustain names a point the envelope does not have";
    return false;
  }
  const double baseHz = NoteFrequency(def.Base);
  std::vector<TVoice> voices = def.Voices;
  // Voices without a set frequency sound at the base note moved by their transpose, so a transpose
  // of 12 doubles baseHz.
  for (size_t i = 0; i < voices.size(); ++i)
    if (!def.FrequencyGiven[i]) voices[i].Frequency = baseHz * std::pow(2.0, voices[i].Transpose / 12);

  out = TXmInstrument{};
  out.Name = def.Name;
  TXmSample& s = out.Sample;
  s.Name = def.Name;
  double sampleHz = baseHz;
  if (def.Loop) {
    for (const TVoice& v : voices) {
      // A loop repeats one rendered stretch, so each voice must sound the same all the way through
      // it.
      bool steady = v.Wave != TWave::Noise && v.Slide == 0 && v.SlideAccel == 0 && v.VibratoDepth == 0 &&
                    v.Arpeggio.empty() && v.DutySweep == 0 && v.LowPassSweep == 0 && v.Repeat == 0;
      if (!steady || std::fmod(v.Transpose, 12) != 0 || std::fabs(v.Transpose) > 24) {
        error = "instrument " + def.Name +
                ": a looping voice is one steady tone (no noise, slides, sweeps, arpeggio or vibrato; "
                "transpose in whole octaves up to two)";
        return false;
      }
    }
    // The period is rounded to whole frames. sampleHz is then recomputed from it, so the tuning
    // matches the pitch the loop really has rather than baseHz.
    const int period = int(std::lround(SampleRate / baseHz));
    if (double(period) * def.Cycles > MaxSoundSeconds * SampleRate) {
      error = "instrument " + def.Name + ": the loop is longer than " + std::to_string(int(MaxSoundSeconds)) +
              " seconds; use fewer cycles";
      return false;
    }
    sampleHz = double(SampleRate) / period;
    s.Data = Normalize(RenderLoop(voices, period, def.Cycles, def.Pwm), def.PeakDb);
    s.Loop = true;
    s.LoopStart = 0;
    s.LoopLength = uint32_t(s.Data.size());
  } else {
    s.Data = Normalize(MixVoices(voices), def.PeakDb);
  }
  XmTuning(def.Base, sampleHz, s.RelativeNote, s.Finetune);
  s.Volume = uint8_t(def.Volume);
  s.Panning = uint8_t(def.Panning);
  out.VolumeEnvelope = def.Envelope;
  out.SustainPoint = def.Envelope.empty() ? -1 : def.SustainPoint;
  out.Fadeout = uint16_t(def.Fadeout);
  out.VibratoType = uint8_t(def.VibratoType);
  out.VibratoDepth = uint8_t(def.VibratoDepth);
  out.VibratoRate = uint8_t(def.VibratoRate);
  out.VibratoSweep = uint8_t(def.VibratoSweep);
  return true;
}

}  // namespace pdc
