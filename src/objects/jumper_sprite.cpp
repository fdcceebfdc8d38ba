/*
 * A requested jump turns Grounded into Rising with an upward speed. Gravity then pulls the sprite
 * down, its fall speed is capped at FallLimit, and any downward speed switches it to Falling.
 */
#include "objects/jumper_sprite.h"

namespace pd {

void TJumperSprite::SetJumpPhase(uint8_t phase) {
  if (phase == JumpPhase) return;
  JumpPhase = phase;
  if (phase == Grounded || phase == Falling) VelY = 0;
}

void TJumperSprite::JumpPhysics(float dt) {
  if (JumpPhase == Grounded && JumpRequest) {
    JumpPhase = Rising;
    VelY = -JumpImpulse;
  }
  const bool airborne = JumpPhase == Rising || JumpPhase == Falling;
  if (airborne) {
    SetY(Y + dt * dt * Gravity * 0.5f);
    if (VelY > FallLimit) VelY = FallLimit;
    if (VelY > 0) JumpPhase = Falling;
  }
  // A request made while airborne is dropped.
  JumpRequest = false;
  VelocityMotion(dt);
  if (JumpPhase == Rising || JumpPhase == Falling) VelY += Gravity * dt;
}

}  // namespace pd
