// An effect source of any bytes: parsed, and rendered when it parses.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pdc/audio/sound_def.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pdc::TSoundDef def;
  std::string error;
  if (pdc::ParseSoundDef(std::string_view(reinterpret_cast<const char*>(data), size), def, error))
    pdc::RenderSound(def);
  return 0;
}
