// The level map reader must take any bytes: no crash, no hang, no unbounded allocation.
#include <cstddef>
#include <cstdint>

#include "data/map_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pd::TMapLoader map;
  map.LoadFromMemory(data, size);
  // Loading twice without clearing, as the game's loader is allowed to.
  map.LoadFromMemory(data, size);
  return 0;
}
