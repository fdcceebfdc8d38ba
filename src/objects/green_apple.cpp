/*
 * Spawns fruit that falls under gravity and lands on platform tiles. Make sets up a resting fruit,
 * optionally with a hop pending. Each tick runs the jump physics and rebuilds the box from the
 * size fixed at creation. Only a falling fruit checks for a platform to land on.
 */
#include "objects/green_apple.h"

#include "objects/rounding.h"
#include "objects/sprite_engine.h"
#include "objects/tile.h"

namespace pd {

TGreenApple& TGreenApple::Make(TSpriteEngine& engine, std::string_view image, float x, float y, int z,
                               float jumpImpulse, bool hop) {
  auto& fruit = engine.Create<TGreenApple>();
  fruit.SetImageName(image);
  fruit.SetX(x);
  fruit.SetY(y);
  fruit.SetZ(z);
  fruit.SetJumpPhase(Grounded);
  fruit.Gravity = FruitGravity;
  fruit.JumpImpulse = jumpImpulse;
  fruit.FallLimit = FruitFallLimit;
  fruit.JumpRequest = hop;
  fruit.CollideMode = cmRectangle;
  fruit.FruitWidth = fruit.FrameWidth();
  fruit.FruitHeight = fruit.FrameHeight();
  fruit.CanCollide = true;
  return fruit;
}

void TGreenApple::Advance(float dt) {
  JumpPhysics(dt);
  CollideRect = {RoundI(X), RoundI(Y), RoundI(X + float(FruitWidth)), RoundI(Y + float(FruitHeight))};
  if (JumpPhase == Falling) CollideAll();
}

void TGreenApple::OnHit(TSprite& other) {
  const TTile* tile = other.AsTile();
  if (!tile || tile->Kind != tkPlatform) return;
  SetJumpPhase(Grounded);
  // Its bottom edge is placed at the tile's Y.
  SetY(tile->Y - float(FruitHeight));
}

}  // namespace pd
