#pragma once
// The benchmarks' synthetic level: a floor of 25 grass blocks, then rows of 32 px planks
// stacked above it, `tiles` tiles in all. Needs the images "block_grass" and "plank32".
#include "objects/sprite_engine.h"
#include "objects/tile.h"

namespace pd::bench {

inline void AddBenchTiles(TSpriteEngine& engine, int tiles) {
  for (int i = 0; i < tiles; ++i) {
    TTile& t = engine.Create<TTile>();
    const bool floor = i < 25;
    t.Kind = floor ? tkBlock : tkPlatform;
    t.SetImageName(floor ? "block_grass" : "plank32");
    t.SetTileWidth(32);
    t.SetTileHeight(floor ? 32 : 16);
    t.CollideMode = cmRectangle;
    t.CanCollide = true;
    const int row = floor ? 0 : 1 + (i - 25) / 25;
    t.SetX(float(32 * (i % 25)));
    t.SetY(floor ? 488.0f : 488.0f - 70.0f * float(row % 6) - float(row / 6) * 11.0f);
  }
}

}  // namespace pd::bench
