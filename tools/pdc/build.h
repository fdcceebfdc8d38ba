#pragma once
#include <string>

namespace pdc {

// What every build step gets: where the sources are and where the game folder goes.
struct TBuildContext {
  std::string ContentDir;  // content/
  std::string GameDir;     // build/game/
  std::string CacheDir;    // products kept between runs; empty = GameDir/../pdc-cache
};

// Builds the whole game folder. Each step rebuilds only what changed and is deterministic.
// On failure Error names the source file (and line) that is wrong.
bool BuildAll(const TBuildContext& context, std::string& error);

}  // namespace pdc
