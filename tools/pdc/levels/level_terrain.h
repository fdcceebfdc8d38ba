#pragma once
#include <optional>
#include <string>
#include <vector>

#include "pdc/levels/level_source.h"

namespace pdc {

class TArtSizes;

// The level's tiles as the game will build them: collision boxes, kinds and surfaces, in the
// order the game's sprite list will hold them (so "the first tile" means what it means in play).
struct TTerrainTile {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;  // the tile's collision box
  int Kind = 0;
  int Width = 0, Height = 0;
  float X = 0, Y = 0;
  int Line = 0;
  bool Collidable = false;
};

// A walker's body as the terrain code uses it: box width, feet line below Y, foot span.
struct TWalkerBody {
  int Width = 0, Height = 0;  // Height is the feet line (BoxBottom)
  float FootLeft = 0, FootRight = 0;
  float FootMid() const { return (FootLeft + FootRight) * 0.5f; }
};

constexpr bool LandingKind(int kind) {
  return kind == 1 || kind == 3 || kind == 4 || kind == 5 || kind == 6 || kind == 7;
}
constexpr bool WallKind(int kind) { return kind == 3 || kind == 4 || kind == 5; }
constexpr bool JumpTargetKind(int kind) { return kind == 1 || kind == 4 || kind == 6 || kind == 7; }

class TTerrain {
 public:
  TTerrain(const TCompiledLevel& level, const TArtSizes& art);

  const std::vector<TTerrainTile>& Tiles() const { return Tiles_; }
  // The Y at which a box whose bottom lies `lift` below its Y stands on the tile at x.
  static float SurfaceY(const TTerrainTile& tile, float lift, float x);
  // The landing tile a walker with its feet line at `feet` stands on at left edge x (within
  // `tolerance` px), or null.
  const TTerrainTile* StandingOn(const TWalkerBody& body, float x, float feet, float tolerance) const;
  // The highest landing surface at or below `feet` - up under the walker's feet, or null.
  const TTerrainTile* Below(const TWalkerBody& body, float x, float feet, float up = 0) const;
  // A wall that blocks a body standing with its feet at `feet` and its left edge at x.
  const TTerrainTile* WallAt(const TWalkerBody& body, float x, float feet) const;
  // The monsters' jump target search: a platform 32..74 px above the feet covering them.
  const TTerrainTile* JumpTarget(const TWalkerBody& body, float x, float feet) const;

 private:
  std::vector<TTerrainTile> Tiles_;
};

// The body of monster kind 1..6 and of the farmer facing right, from the art sizes.
std::optional<TWalkerBody> MonsterBody(const TArtSizes& art, int kind);
TWalkerBody PlayerBody(bool facingLeft);

}  // namespace pdc
