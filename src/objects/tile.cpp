/*
 * Every position and size setter rebuilds the tile's collision box, so the box keeps up with the
 * tile. SurfaceY gives the standing height on a tile, sloped for ramps.
 */
#include "objects/tile.h"

#include <algorithm>

#include "objects/rounding.h"

namespace pd {

void TTile::SetX(float x) {
  X = x;
  RebuildBox();
}

void TTile::SetY(float y) {
  Y = y;
  RebuildBox();
}

void TTile::SetTileWidth(int w) {
  TileWidth = w;
  RebuildBox();
}

void TTile::SetTileHeight(int h) {
  TileHeight = h;
  RebuildBox();
}

void TTile::RebuildBox() {
  if (Kind == tkSpring) {
    CollideRect = {RoundI(X), RoundI(Y + float(SpringBoxTop)), RoundI(X + float(TileHeight)),
                   RoundI(Y + float(TileHeight))};
  } else {
    CollideRect = {RoundI(X), RoundI(Y), RoundI(X + float(TileWidth)), RoundI(Y + float(TileHeight))};
  }
}

float SurfaceY(const TSprite& surface, float lift, float x) {
  // The +2 lets the feet sink 2 px into the top; a sprite that is not a tile gets only this flat
  // value.
  float result = float(surface.CollideRect.Top) - lift + 2.0f;
  const TTile* tile = surface.AsTile();
  if (!tile) return result;
  const float w = float(tile->TileWidth), h = float(tile->TileHeight);
  // t is x's clamped fraction across the tile from its left edge. On a tkRampUp 40 px high, with x
  // a quarter of the way in, the result gains 30.
  const float t = w > 0 ? std::clamp((x - float(tile->CollideRect.Left)) / w, 0.0f, 1.0f) : 0.0f;
  switch (tile->Kind) {
    case tkRampLeft:
      if (t < 0.5f) result += (0.5f - t) * h;
      break;
    case tkRampRight:
      if (t > 0.5f) result += (t - 0.5f) * h;
      break;
    case tkRampUp: result += (1.0f - t) * h; break;
    case tkRampDown: result += t * h; break;
    default: break;
  }
  return result;
}

}  // namespace pd
