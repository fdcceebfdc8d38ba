#include "app/random.h"

namespace pd {
namespace {
uint32_t RandSeed = 0;
}

void Randomize(uint32_t seed) { RandSeed = seed; }

int Random(int n) {
  // A 32-bit linear congruential generator; the high bits scale onto 0..n-1.
  RandSeed = RandSeed * 134775813u + 1u;
  if (n <= 0) return 0;
  return int((uint64_t(RandSeed) * uint64_t(n)) >> 32);
}

uint32_t RandomState() { return RandSeed; }

float RandomFloat() {
  RandSeed = RandSeed * 134775813u + 1u;
  return float(RandSeed >> 8) * (1.0f / 16777216.0f);  // 24 bits: exact, never 1
}

}  // namespace pd
