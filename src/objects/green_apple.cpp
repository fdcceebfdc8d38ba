#include "objects/green_apple.h"

#include "objects/rounding.h"
#include "objects/tile.h"

namespace pd {

void TGreenApple::Advance(float dt) {
  JumpPhysics(dt);
  CollideRect = {RoundI(X), RoundI(Y), RoundI(X + float(FruitWidth)), RoundI(Y + float(FruitHeight))};
  if (JumpPhase == Falling) CollideAll();
}

void TGreenApple::OnHit(TSprite& other) {
  const TTile* tile = other.AsTile();
  if (!tile || tile->Kind != tkPlatform) return;
  SetJumpPhase(Grounded);
  SetY(tile->Y - float(FruitHeight));
}

}  // namespace pd
