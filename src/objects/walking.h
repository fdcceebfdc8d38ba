#pragma once
#include <cstdint>

#include "objects/jumper_sprite.h"

namespace pd {

class TTile;

// The states the farmer and the monsters share; each adds its own (idle, stunned, ...).
enum TWalkerState : uint8_t { WalkLeft = 2, WalkRight = 3, Dying = 4 };

// The common base of the farmer and the monsters: walks on tiles, follows ramps, is stopped by
// walls, bounces on springs and lands on platforms. Subclasses call SnapshotBox at the start of
// their own Advance, before they move.
class TWalking : public TJumperSprite {
 public:
  static constexpr float WalkerGravity = 1150;
  static constexpr float JumpImpulseNormal = 450;
  static constexpr float JumpImpulseSpring = 780;
  static constexpr float SpringFrameRate = 9;
  static constexpr int SpringFrames = 6;

  explicit TWalking(TSpriteEngine& engine);

  // Body box edges at the start of the tick, absolute.
  int PrevBottom = 0, PrevLeft = 0, PrevTop = 0, PrevRight = 0;
  float FootLeft = 0, FootRight = 0;  // span of the feet, relative to X
  float PrevFeetY = 0;                // unrounded feet height at the start of the tick
  // The tile stood on. A tile freed while stood on is forgotten, and the walker falls.
  TTile* Ground = nullptr;
  uint8_t NextPhase = Grounded;
  int BoxLeft = 0, BoxTop = 0, BoxRight = 0, BoxBottom = 0;  // body box relative to X, Y

  void SnapshotBox();
  // Jump physics, terrain, then the body box.
  void Advance(float dt) override;
  virtual void ResolveTerrain();
  void ForgetSprite(const TSprite& freed) override;

 protected:
  void WalkingUpdate(float dt);

 private:
  void SweptHorizontal(float& left, float& right) const;
  bool AcceptsLanding(TSprite& s, float footMid);
};

}  // namespace pd
