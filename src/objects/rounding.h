#pragma once
#include <cmath>

namespace pd {

// The game rounds to the nearest integer with ties to even (the FPU's default mode) and
// truncates toward zero.
inline int RoundI(float v) { return int(std::nearbyint(v)); }
inline int RoundI(double v) { return int(std::nearbyint(v)); }
inline int TruncI(float v) { return int(v); }

}  // namespace pd
