#pragma once
#include <cstdint>

namespace pd {

// The particles' own random numbers, apart from the game's Random so that effects never
// disturb the game's sequence. It starts at 0 with the program and is never reseeded, so the
// same effects make the same patterns in every run (tests set it back to 0 themselves).
extern uint32_t ParticleSeed;

// A uniform float between the smaller and the larger bound, both included.
float RandRange(float a, float b);

}  // namespace pd
