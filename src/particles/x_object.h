#pragma once
#include <string>

namespace pd {

// A named thing at a position: the base of a particle system.
struct TXObject {
  std::string Name;
  float X = 0;
  float Y = 0;
  float Angle = 0;  // particle systems do not use it
};

}  // namespace pd
