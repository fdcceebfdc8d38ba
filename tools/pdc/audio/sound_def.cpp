/*
 * Turns effect source text into a TSoundDef and renders it. ParseSoundDef walks the lines, allows
 * only a peak setting before the first [voice] section, and hands every later key to SetVoiceKey.
 * SetVoiceKey looks numeric keys up in a table of member pointers with bounds and handles the
 * other keys by name. After parsing, each voice's end time is checked against MaxSoundSeconds.
 * MixVoices renders each voice with RenderVoice and sums it into one buffer at its start offset,
 * and RenderSound normalises that mix to the requested peak.
 */
#include "pdc/audio/sound_def.h"

#include <cmath>

#include "pdc/text/text_lines.h"

namespace pdc {
namespace {


// Ties a numeric key to the TVoice member it writes, through a pointer to member, and to the
// inclusive bounds the parsed value must fall in.
struct TRange {
  double TVoice::*Field;
  double Min, Max;
};

// Plain number settings with the values that make sense for them.
bool NumberField(std::string_view key, TRange& out) {
  static const struct {
    std::string_view Key;
    TRange Range;
  } Fields[] = {
      {"start", {&TVoice::Start, 0, MaxSoundSeconds}},
      {"attack", {&TVoice::Attack, 0, MaxSoundSeconds}},
      {"sustain", {&TVoice::Sustain, 0, MaxSoundSeconds}},
      {"decay", {&TVoice::Decay, 0, MaxSoundSeconds}},
      {"decay_shape", {&TVoice::DecayShape, 0.1, 10}},
      {"punch", {&TVoice::Punch, 0, 4}},
      {"volume", {&TVoice::Volume, 0, 4}},
      {"slide", {&TVoice::Slide, -1000, 1000}},
      {"slide_accel", {&TVoice::SlideAccel, -10000, 10000}},
      {"min_frequency", {&TVoice::MinFrequency, 1, 20000}},
      {"vibrato_depth", {&TVoice::VibratoDepth, 0, 24}},
      {"vibrato_speed", {&TVoice::VibratoSpeed, 0, 100}},
      {"arpeggio_step", {&TVoice::ArpeggioStep, 0.001, MaxSoundSeconds}},
      {"duty", {&TVoice::Duty, 0.05, 0.95}},
      {"duty_sweep", {&TVoice::DutySweep, -10, 10}},
      {"lowpass", {&TVoice::LowPass, 0, 22000}},
      {"lowpass_sweep", {&TVoice::LowPassSweep, -1000, 1000}},
      {"resonance", {&TVoice::Resonance, 0, 0.95}},
      {"highpass", {&TVoice::HighPass, 0, 22000}},
      {"repeat", {&TVoice::Repeat, 0, MaxSoundSeconds}},
      {"detune", {&TVoice::Detune, -100, 100}},
      {"drive", {&TVoice::Drive, 0, 20}},
      {"transpose", {&TVoice::Transpose, -48, 48}},
  };
  // Linear search; a key missing from the table leaves out unchanged and returns false, so
  // SetVoiceKey falls through to its named keys.
  for (const auto& f : Fields)
    if (f.Key == key) {
      out = f.Range;
      return true;
    }
  return false;
}

}  // namespace

// Numeric keys are tried first, then wave, frequency, arpeggio, arpeggio_loop and seed; any other
// key fails with an unknown-setting message and leaves the voice unchanged.
bool SetVoiceKey(TVoice& voice, std::string_view key, std::string_view value, std::string& error) {
  // The message joins the key, the reason and the quoted value, e.g. volume: not a number
  // ("loud").
  auto bad = [&](const char* what) {
    error = std::string(key) + ": " + what + " (\"" + std::string(value) + "\")";
    return false;
  };
  TRange range;
  if (NumberField(key, range)) {
    double v;
    if (!ParseNumber(value, v)) return bad("not a number");
    // Bounds are inclusive: for volume, 4 is accepted and 4.01 is rejected.
    if (v < range.Min || v > range.Max)
      return bad(("out of range " + std::to_string(range.Min) + ".." + std::to_string(range.Max)).c_str());
    // Writes through the member pointer, so this one branch serves every table entry.
    voice.*range.Field = v;
    return true;
  }
  if (key == "wave") {
    static const std::pair<std::string_view, TWave> Waves[] = {{"square", TWave::Square},
        {"saw", TWave::Saw}, {"sine", TWave::Sine}, {"triangle", TWave::Triangle}, {"noise", TWave::Noise}};
    for (auto [name, wave] : Waves)
      if (name == value) return voice.Wave = wave, true;
    return bad("one of square, saw, sine, triangle, noise");
  }
  if (key == "frequency") {
    int note;
    double hz;
    // Text is tried as a note name first and converted to its pitch; only when that fails is it
    // read as plain Hz.
    if (ParseNote(value, note)) hz = NoteFrequency(note);
    else if (!ParseNumber(value, hz)) return bad("a frequency in Hz or a note such as A4");
    if (hz < 1 || hz > SampleRate) return bad("out of range 1..44100 Hz");
    voice.Frequency = hz;
    return true;
  }
  if (key == "arpeggio") {
    // The old steps are cleared before the words are read, so a bad word leaves only the steps
    // parsed before it, and an empty value leaves no arpeggio.
    voice.Arpeggio.clear();
    for (std::string_view w : Words(value)) {
      double step;
      if (!ParseNumber(w, step) || std::fabs(step) > 48) return bad("semitone steps, each within ±48");
      voice.Arpeggio.push_back(step);
    }
    return true;
  }
  if (key == "arpeggio_loop") {
    if (!ParseYesNo(value, voice.ArpeggioLoop)) return bad("yes or no");
    return true;
  }
  if (key == "seed") {
    int seed;
    // Zero and negative seeds are refused, so the cast to uint32_t never wraps.
    if (!ParseInt(value, seed) || seed < 1) return bad("a whole number from 1");
    voice.Seed = uint32_t(seed);
    return true;
  }
  error = "unknown setting \"" + std::string(key) + "\"";
  return false;
}

bool ParseSoundDef(std::string_view text, TSoundDef& def, std::string& error) {
  // Starts from defaults, so nothing from an earlier call carries over; PeakDb is -3 unless a peak
  // line sets it.
  def = TSoundDef{};
  TVoice* voice = nullptr;
  for (const TLine& line : SplitLines(text)) {
    std::vector<std::string_view> words;
    if (SectionHeader(line.Text, words)) {
      if (words.size() != 1 || words[0] != "voice") {
        error = LineError(line.Number, "only [voice] sections belong in a sound");
        return false;
      }
      if (def.Voices.size() >= MaxVoices) {
        error = LineError(line.Number, "at most " + std::to_string(MaxVoices) + " voices");
        return false;
      }
      // Later emplace_back calls may reallocate, but voice is reassigned right after each one, so
      // it always points at the current section's voice.
      voice = &def.Voices.emplace_back();
      continue;
    }
    std::string_view key, value;
    if (!SplitKeyValue(line.Text, key, value)) {
      error = LineError(line.Number, "expected \"key = value\"");
      return false;
    }
    // Lines before the first section may only set the peak, in -40..0 dBFS.
    if (!voice) {
      double peak;
      if (key != "peak" || !ParseNumber(value, peak) || peak > 0 || peak < -40) {
        error = LineError(line.Number, "before the first [voice] only \"peak = dBFS\" (-40..0) is allowed");
        return false;
      }
      def.PeakDb = peak;
      continue;
    }
    // SetVoiceKey's message is kept separate so LineError can add the line number to it.
    std::string why;
    if (!SetVoiceKey(*voice, key, value, why)) {
      error = LineError(line.Number, why);
      return false;
    }
  }
  if (def.Voices.empty()) {
    error = "no [voice] section";
    return false;
  }
  // Length is Attack + Sustain + Decay; with the defaults (0.205 s), Start 9.5 ends at 9.705 and
  // passes, while Start 9.9 ends at 10.105 and fails.
  for (const TVoice& v : def.Voices)
    if (v.Start + v.Length() > MaxSoundSeconds || v.Length() <= 0) {
      error = "a voice must last longer than 0 and end within " + std::to_string(int(MaxSoundSeconds)) + " seconds";
      return false;
    }
  return true;
}

std::vector<float> MixVoices(const std::vector<TVoice>& voices) {
  std::vector<float> mix;
  for (const TVoice& v : voices) {
    std::vector<float> part = RenderVoice(v);
    // The start in seconds becomes a sample offset, e.g. 0.25 s is 11025 samples. The buffer grows
    // with zeros to fit each voice's end, and overlapping voices are summed without clipping.
    size_t offset = size_t(std::lround(v.Start * SampleRate));
    if (mix.size() < offset + part.size()) mix.resize(offset + part.size(), 0.0f);
    for (size_t i = 0; i < part.size(); ++i) mix[offset + i] += part[i];
  }
  return mix;
}

std::vector<int16_t> RenderSound(const TSoundDef& def) { return Normalize(MixVoices(def.Voices), def.PeakDb); }

}  // namespace pdc
