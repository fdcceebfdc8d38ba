// Where a monster can jump up to: a platform 32..74 px above its feet that reaches past them
// by more than 4 px on both sides.
#include "objects/enemy.h"
#include "objects/rounding.h"
#include "objects/sprite_engine.h"
#include "objects/tile.h"

namespace pd {
namespace {
constexpr int HighestJump = 74, LowestJump = 32;
constexpr int Overhang = 4;
}  // namespace

int TEnemy::FindJumpTarget() {
  const int bandLeft = RoundI(X + FootLeft), bandRight = RoundI(X + FootRight);
  const int bandTop = CollideRect.Bottom - HighestJump, bandBottom = CollideRect.Bottom - LowestJump;
  const float footMid = X + (FootLeft + FootRight) / 2;
  TSpriteEngine& engine = Engine();
  for (int i = 0; i < engine.Count(); ++i) {
    TSprite* s = engine.Sprite(i);
    TTile* tile = s ? s->AsTile() : nullptr;
    if (!tile || !tile->CanCollide || tile->Killed || !InJumpTargetSet(tile->Kind)) continue;
    const TRect& r = tile->CollideRect;
    if (r.Left < bandLeft - Overhang && r.Right > bandRight + Overhang && r.Top < bandBottom &&
        r.Bottom > bandTop && SurfaceY(*tile, 0, footMid) > float(bandTop))
      return i;
  }
  return -1;
}

}  // namespace pd
