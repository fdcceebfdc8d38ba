#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pdc/audio/synth.h"

namespace pdc {

// A sound effect: voices mixed at their start times, scaled to a peak level. Every voice ends
// within MaxSoundSeconds; a sound has at most MaxVoices.
struct TSoundDef {
  std::vector<TVoice> Voices;
  double PeakDb = -3;
};

// Sets one voice setting ("wave", "frequency", "slide", ...) from its text.
bool SetVoiceKey(TVoice& voice, std::string_view key, std::string_view value, std::string& error);

// Reads an effect source: "peak = -3", then "[voice]" sections of voice settings.
constexpr double MaxSoundSeconds = 10;
constexpr size_t MaxVoices = 16;

bool ParseSoundDef(std::string_view text, TSoundDef& def, std::string& error);

// The voices at their start times, full scale.
std::vector<float> MixVoices(const std::vector<TVoice>& voices);
std::vector<int16_t> RenderSound(const TSoundDef& def);

}  // namespace pdc
