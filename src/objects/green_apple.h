#pragma once
#include <string_view>

#include "objects/jumper_sprite.h"

namespace pd {

// A fruit worth a few points. It rests only on kind-1 platforms; a grounded fruit no longer
// falls, so fruit placed by the map floats where it was placed.
class TGreenApple : public TJumperSprite {
 public:
  explicit TGreenApple(TSpriteEngine& engine) : TJumperSprite(engine) {}

  static constexpr float FruitGravity = 1150, FruitFallLimit = 280;

  int FruitWidth = 0, FruitHeight = 0;

  // A collidable fruit with that picture at (x, y, z), resting; a jump impulse and a jump
  // request make it hop (out of a broken crate).
  static TGreenApple& Make(TSpriteEngine& engine, std::string_view image, float x, float y, int z,
                           float jumpImpulse, bool hop);

  void Advance(float dt) override;
  void OnHit(TSprite& other) override;
};

}  // namespace pd
