#pragma once
#include <cstdint>

#include "objects/animated_sprite.h"

namespace pd {

// A sprite moved by its velocity; Heading is a byte angle of 256 steps (0 points right, 64 down).
class TPlayerSprite : public TAnimatedSprite {
 public:
  explicit TPlayerSprite(TSpriteEngine& engine) : TAnimatedSprite(engine) {}

  float Speed = 0;
  float Acceleration = 0;
  float Deceleration = 0;
  float MinSpeed = 0;
  float MaxSpeed = 0;
  float VelX = 0, VelY = 0;  // pixels per second
  uint8_t Heading = 0;

  // Speed := v clamped to [MinSpeed, MaxSpeed]; the velocity follows Heading.
  void SetSpeed(float v);
  virtual void Accelerate(float dt);
  // Animation step, then X and Y move by the velocity.
  void Advance(float dt) override;

 protected:
  void VelocityMotion(float dt);
};

// The 256-step cosine table the velocities use; sine is the cosine of the heading + 192.
float HeadingCos(uint8_t heading);
float HeadingSin(uint8_t heading);

}  // namespace pd
