#pragma once
#include <string>
#include <vector>

#include "pdc/levels/level_source.h"

namespace pdc {

class TArtSizes;

// Proves that a level can be played as designed, with the game's own terrain rules:
// - every tile, background, cloud and fruit picture is one the game ships;
// - the farmer's start stands on ground, and every monster's start and waypoint stands on a
//   surface;
// - every monster can walk its path: no gaps or walls on the way, and each climb to a higher
//   waypoint finds a platform 32..74 px above its feet and lands on the waypoint's surface;
// - the farmer can reach every surface a monster patrols and every fruit (his jump rises
//   88 px, a spring throws 264 px).
// Returns the problems as "FILE:LINE: reason"; empty when the level is sound.
std::vector<std::string> CheckLevel(const TCompiledLevel& level, const TArtSizes& art);

}  // namespace pdc
