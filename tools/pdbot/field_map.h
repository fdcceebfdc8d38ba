#pragma once
#include <vector>

#include "platform/geometry.h"

namespace pd {
class TSpriteEngine;
class TTile;
}  // namespace pd

namespace pdbot {

// A stretch of ground the farmer can walk along without jumping: landing tiles side by side
// whose surfaces meet at the seams (ramps included). Tiles buried under others are left out.
struct TSurface {
  float Left = 0, Right = 0;
  float Top = 0;  // the highest point of its surface
  bool Plank = false;  // made of platforms only: can be jumped through from below
  std::vector<const pd::TTile*> Tiles;
};

struct TSpring {
  float Left = 0, Right = 0;
  int Surface = -1;  // the surface it stands on
};

// How the farmer gets from one surface to another.
struct TMove {
  enum TKind { Drop, Jump, Bounce } Kind = Drop;
  int To = -1;
  float TakeOffX = 0;  // feet position to start from
  int Dir = 0;         // -1 left, +1 right, 0 straight up
  float LandX = 0;     // feet position to steer for in the air
};

// The level's ground as the bot reads it from the sprites: surfaces, springs and the moves
// between surfaces.
class TFieldMap {
 public:
  void Build(const pd::TSpriteEngine& engine);
  int SurfaceOf(const pd::TTile* tile) const;
  // The feet line on surface s at x (clamped into its span).
  float FeetAt(int s, float x) const;
  // Where a jump can come down on a monster whose box spans left..right standing on feet line
  // `feetY`: the middle of the widest part of it with no plank or block just above to catch or
  // stop the jump; false when too little of it is open.
  bool OpenAbove(float left, float right, float feetY, float* landX = nullptr) const;
  // The first move of a shortest way from surface `from` to `to`, or false.
  bool FirstMove(int from, int to, TMove& move, int* steps = nullptr) const;

  std::vector<TSurface> Surfaces;
  std::vector<TSpring> Springs;
  std::vector<std::vector<TMove>> Moves;  // by surface
  std::vector<pd::TRect> Overhead;        // every tile a jump can land on or bump into
  std::vector<pd::TRect> Walls;           // the solid tiles: crates and blocks

 private:
  void AddMoves();
  // A block or crate right beside the end of a surface, in the way of a walk off it.
  bool WallBeside(float edge, int dir, float feetY) const;
};

}  // namespace pdbot
