// An effect source of any bytes: parsed, and rendered when it parses. Rendering costs time in
// proportion to the sound, so that only sounds whose voices add up to at most two seconds
// are rendered (the shipped ones are shorter): longer ones held the fuzzer to under two
// thousand inputs a second, and every rendering path is reached by short sounds as well.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pdc/audio/sound_def.h"

namespace {

constexpr double MaxRenderedSeconds = 2;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pdc::TSoundDef def;
  std::string error;
  if (!pdc::ParseSoundDef(std::string_view(reinterpret_cast<const char*>(data), size), def, error)) return 0;
  double seconds = 0;
  for (const pdc::TVoice& v : def.Voices) seconds += v.Attack + v.Sustain + v.Decay;
  if (seconds <= MaxRenderedSeconds) pdc::RenderSound(def);
  return 0;
}
