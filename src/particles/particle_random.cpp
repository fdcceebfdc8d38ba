/*
 * Advances the shared seed with one linear congruential step, then scales its top 16 bits (0 to
 * 65535) onto the range.
 */
#include "particles/particle_random.h"

namespace pd {

uint32_t ParticleSeed = 0;

float RandRange(float a, float b) {
  ParticleSeed = ParticleSeed * 214013u + 2531011u;
  const float u = float(ParticleSeed >> 16) / 65535.0f;
  const float lo = a < b ? a : b, hi = a < b ? b : a;
  return lo + u * (hi - lo);
}

}  // namespace pd
