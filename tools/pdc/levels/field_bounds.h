#pragma once
#include <string>
#include <vector>

#include "pdc/levels/level_terrain.h"

namespace pdc {

// The field's edges and floor: a walker that can reach a side of the field finds a wall there
// (walls at the edge cover it from the top of the field down to its lowest floor), every
// bottomless gap is declared with "gap FROM TO" and no chasing monster can be led into one,
// and every crate has a plank below it for its fruit to come to rest on. Each problem is
// appended as "FILE:LINE: reason".
void CheckFieldBounds(const TCompiledLevel& level, const TTerrain& terrain, std::vector<std::string>& problems);

// The kind byte of a monster entry: a kind 1..6 in the low four bits and only the flag bits
// 32, 64 and 128 above them. Paths step by one waypoint forward or backward.
bool MonsterKindByteValid(int kind);
bool MonsterStepValid(int step);

}  // namespace pdc
