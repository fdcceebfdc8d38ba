#pragma once
#include "objects/animated_sprite.h"

namespace pd {

// A short-lived sprite with its own velocity and acceleration; it kills itself when its
// lifetime runs out.
class TParticleSprite : public TAnimatedSprite {
 public:
  explicit TParticleSprite(TSpriteEngine& engine) : TAnimatedSprite(engine) {}

  double AccelX = 0, AccelY = 0;
  double VelocityX = 0, VelocityY = 0;
  double LifeTime = 1.0;

  void Advance(float dt) override;
};

}  // namespace pd
