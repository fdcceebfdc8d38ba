/*
 * The position moves by the velocity from the start of the tick, and only then does the
 * acceleration change that velocity.
 */
#include "objects/particle_sprite.h"

namespace pd {

void TParticleSprite::Advance(float dt) {
  AnimationStep(dt);
  SetX(float(X + VelocityX * dt));
  SetY(float(Y + VelocityY * dt));
  VelocityX += AccelX * dt;
  VelocityY += AccelY * dt;
  LifeTime -= dt;
  if (LifeTime <= 0) Kill();
}

}  // namespace pd
