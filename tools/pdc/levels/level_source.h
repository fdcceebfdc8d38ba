#pragma once
#include <string>
#include <vector>

#include "pdc/levels/map_data.h"

namespace pdc {

class TArtSizes;

// A bottomless stretch of the field the level means to have: walkers that step into it fall
// out of the field.
struct TDeclaredGap {
  int From = 0, To = 0;  // x range
  int Line = 0;
};

// A level compiled from its source, with the source line of every entry for messages.
struct TCompiledLevel {
  std::string File;  // the source's name, for messages
  TMapData Map;
  std::vector<int> BlockLines, FruitLines, WalkerLines;
  std::vector<TDeclaredGap> Gaps;
  int ParamsLine = 0;
};

// The player's body as the level code sees it: the legs sprite's feet line and foot middle.
struct TPlayerBody {
  static constexpr int FeetLine = 61;        // legs 24 high, 40 below the body's top, less 3
  static constexpr int FootMidRight = 18;    // feet in the middle of the 36 px legs
  static constexpr int FootMidLeft = 34;     // legs drawn 16 px further right facing left
  static constexpr int Width = 36;
};

// Compiles a level source (see docs/levels.md): a legend of tile characters, an ASCII grid of
// 16 px cells, and lines for placed tiles, decorations, fruit, the player's start and the
// monsters with their paths. Walkers and waypoints are written where their feet stand; the
// map gets the top-left positions the game uses. False with "FILE:LINE: reason" on error.
bool CompileLevelSource(const std::string& text, const std::string& file, const TArtSizes& art,
                        TCompiledLevel& level, std::string& error);

}  // namespace pdc
