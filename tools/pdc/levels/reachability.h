#pragma once
#include <string>
#include <vector>

#include "pdc/levels/level_source.h"

namespace pdc {

class TArtSizes;
class TTerrain;

// Can the farmer get from his start to every surface a monster patrols and to every fruit?
// Surfaces are linked by walking over seams, dropping off ends, jumping (88 px up, as far as
// his walking speed carries him in the air) and springs (264 px). Adds a problem per place
// he cannot reach.
void CheckReachable(const TCompiledLevel& level, const TArtSizes& art, const TTerrain& terrain,
                    std::vector<std::string>& problems);

}  // namespace pdc
