#pragma once
#include "objects/jumper_sprite.h"

namespace pd {

// A fruit worth a few points. It rests only on kind-1 platforms; a grounded fruit no longer
// falls, so fruit placed by the map floats where it was placed.
class TGreenApple : public TJumperSprite {
 public:
  explicit TGreenApple(TSpriteEngine& engine) : TJumperSprite(engine) {}

  int FruitWidth = 0, FruitHeight = 0;

  void Advance(float dt) override;
  void OnHit(TSprite& other) override;
};

}  // namespace pd
