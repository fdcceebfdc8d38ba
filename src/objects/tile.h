#pragma once
#include <string_view>
#include "objects/animated_sprite.h"

namespace pd {

// A spring tile plays this picture when it throws a walker up, whatever its map names.
inline constexpr std::string_view SpringImage = "Spring1";

// Tile kinds of the level map.
enum TTileKind : int {
  tkDecoration = 0,  // never collidable
  tkPlatform = 1,    // jumped through from below, walked through sideways
  tkSpring = 2,      // throws a falling walker up
  tkCrate = 3,       // solid; the player breaks it from below
  tkBlock = 4,
  tkBlockNoTarget = 5,  // solid, never a monster's jump target
  tkRampLeft = 6,       // platform whose left half is a ramp
  tkRampRight = 7,      // platform whose right half is a ramp
  tkRampUp = 8,         // full ramp rising to the right (surface only)
  tkRampDown = 9,       // full ramp falling to the right (surface only)
};

constexpr bool InLandingSet(int kind) {
  return kind == 1 || kind == 3 || kind == 4 || kind == 5 || kind == 6 || kind == 7;
}
constexpr bool InWallSet(int kind) { return kind == 3 || kind == 4 || kind == 5; }
constexpr bool InJumpTargetSet(int kind) { return kind == 1 || kind == 4 || kind == 6 || kind == 7; }

// A piece of the level. CollideRect follows X, Y and the tile size; a spring's box is square,
// sized by its height, and starts 25 px below the image top.
class TTile : public TAnimatedSprite {
 public:
  static constexpr int SpringBoxTop = 25;

  explicit TTile(TSpriteEngine& engine) : TAnimatedSprite(engine) {}

  int TileWidth = 0;
  int TileHeight = 0;
  int Kind = tkDecoration;

  void SetX(float x) override;
  void SetY(float y) override;
  virtual void SetTileWidth(int w);
  virtual void SetTileHeight(int h);
  TTile* AsTile() override { return this; }

 private:
  void RebuildBox();
};

// The Y at which a box whose bottom lies `lift` below its Y stands on `surface` at x: flat
// tiles give their top + 2, ramps lower it by the ramp's share of the tile height.
float SurfaceY(const TSprite& surface, float lift, float x);

}  // namespace pd
