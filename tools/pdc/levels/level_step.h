#pragma once
#include <string>

#include "pdc/build.h"

namespace pdc {

// Compiles content/levels/levelN.txt into GAME/data/levelN.map, checking every level first.
bool BuildLevels(const TBuildContext& context, std::string& error);

// `pdc map FILE`: reads a map strictly and describes it; false with the reason when it is bad.
bool DescribeMap(const std::string& file, std::string& text, std::string& error);

}  // namespace pdc
