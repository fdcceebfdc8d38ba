#pragma once
#include <cstdint>

#include "objects/player_sprite.h"

namespace pd {

enum TJumpPhase : uint8_t { Grounded = 0, Rising = 1, Falling = 2 };

// Gravity and jumps: a jump starts on the tick after JumpRequest is set, and only from Grounded.
class TJumperSprite : public TPlayerSprite {
 public:
  explicit TJumperSprite(TSpriteEngine& engine) : TPlayerSprite(engine) {}

  float Gravity = 0;
  float JumpImpulse = 0;
  float FallLimit = 5.0f;
  bool JumpRequest = false;
  uint8_t JumpPhase = Grounded;

  // Landing or starting to fall zeroes the vertical speed.
  void SetJumpPhase(uint8_t phase);
  void Advance(float dt) override { JumpPhysics(dt); }

 protected:
  void JumpPhysics(float dt);
};

}  // namespace pd
