#pragma once
#include <string>

#include "pdc/build.h"

namespace pdc {

// content/sounds/NAME.sfx → Sounds/NAME.wav, every effect source there.
bool BuildSounds(const TBuildContext& context, std::string& error);
// content/music/NAME.song → Sounds/NAME.xm; the songs' shared ".inc" files count as sources of each.
bool BuildMusic(const TBuildContext& context, std::string& error);

}  // namespace pdc
