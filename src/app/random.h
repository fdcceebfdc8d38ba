#pragma once
#include <cstdint>

namespace pd {

// The game's one random generator: Random(n) is a whole number 0..n-1 (0 when n <= 0).
// Seeded from the clock at start-up; tests and replays seed it themselves.
void Randomize(uint32_t seed);
int Random(int n);
// A uniformly distributed number in [0, 1) from the same generator.
float RandomFloat();
// The generator's state: replays compare it frame by frame.
uint32_t RandomState();

}  // namespace pd
