#include "objects/walking.h"

#include <cmath>

#include "objects/rounding.h"
#include "objects/sprite_engine.h"
#include "objects/tile.h"

namespace pd {
namespace {
constexpr float WallClearance = 4;  // a wall must reach higher than this above the feet
constexpr float SeamStep = 4;       // a neighbouring tile may be this much higher at the seam
}  // namespace

TWalking::TWalking(TSpriteEngine& engine) : TJumperSprite(engine) { WatchFrees(); }

void TWalking::SnapshotBox() {
  const int x = RoundI(X), y = RoundI(Y);
  PrevLeft = x + BoxLeft;
  PrevRight = x + BoxRight;
  PrevBottom = y + BoxBottom;
  PrevTop = y + BoxTop;
  PrevFeetY = Y + float(BoxBottom);
}

void TWalking::ForgetSprite(const TSprite& freed) {
  if (Ground == &freed) Ground = nullptr;
}

void TWalking::Advance(float dt) { WalkingUpdate(dt); }

void TWalking::WalkingUpdate(float dt) {
  JumpPhysics(dt);
  ResolveTerrain();
  const int x = RoundI(X), y = RoundI(Y);
  CollideRect = {x + BoxLeft, y + BoxTop, x + BoxRight, y + BoxBottom};
}

void TWalking::SweptHorizontal(float& left, float& right) const {
  if (float(PrevLeft) > X + float(BoxLeft)) {  // moved left
    left = X + float(BoxLeft);
    right = float(PrevRight);
  } else {
    left = float(PrevLeft);
    right = X + float(BoxRight);
  }
}

void TWalking::ResolveTerrain() {
  TSpriteEngine& engine = Engine();

  // A. The box swept over the whole tick, so thin tiles are not skipped.
  float left, right, top, bottom;
  SweptHorizontal(left, right);
  if (float(PrevBottom) > Y + float(BoxBottom)) {  // moved up
    top = Y + float(BoxTop);
    bottom = float(PrevBottom);
  } else {
    top = float(PrevTop);
    bottom = Y + float(BoxBottom);
  }
  CollideRect = {RoundI(left), RoundI(top), RoundI(right), RoundI(bottom)};

  // B. Follow the ground while the feet still overlap it.
  float footMid = (FootLeft + FootRight) * 0.5f + X;
  NextPhase = JumpPhase;
  if (Ground && float(Ground->CollideRect.Left) <= X + FootRight + 2 &&
      float(Ground->CollideRect.Right) >= X + FootLeft - 2) {
    if (JumpPhase == Grounded) SetY(SurfaceY(*Ground, float(BoxBottom), footMid));
  } else if (JumpPhase != Rising) {
    NextPhase = Falling;
  }

  // C. Walls, springs and contacts, from the last sprite down to the first.
  for (int i = engine.Count() - 1; i >= 0; --i) {
    TSprite* s = engine.Sprite(i);
    if (!s || s == this || !Overlaps(*s)) continue;
    if (TTile* tile = s->AsTile()) {
      const TRect& r = tile->CollideRect;
      if (InWallSet(tile->Kind) && float(r.Top) < Y + float(BoxBottom) - WallClearance) {
        // A wall that was wholly beside the box at the start of the tick pushes it back out.
        // PrevLeft and PrevRight already hold the box offsets.
        if (r.Right <= PrevLeft + 2) SetX(float(r.Right - BoxLeft + 2));
        if (r.Left >= PrevRight - 2) SetX(float(r.Left - BoxRight - 2));
      }
      if (JumpPhase == Falling && tile->Kind == tkSpring) {
        SetY(tile->Y - float(BoxBottom));
        NextPhase = Grounded;
        Gravity = WalkerGravity;
        JumpImpulse = JumpImpulseSpring;
        JumpRequest = true;
        FramePos = 0;
        tile->FramePos = 0;
        tile->SetAnimation(SpringImage, 0, SpringFrames, SpringFrameRate, false, false, true, pmForward);
      }
    }
    OnHit(*s);
  }

  // D. The horizontal span again, with the corrected X.
  SweptHorizontal(left, right);
  CollideRect = {RoundI(left), RoundI(top), RoundI(right), RoundI(bottom)};

  // E. Landing: the first acceptable tile in list order wins.
  if (NextPhase == Falling) {
    footMid = (FootLeft + FootRight) * 0.5f + X;
    for (int i = 0; i < engine.Count() && NextPhase == Falling; ++i) {
      TSprite* s = engine.Sprite(i);
      if (!s || s == this || !AcceptsLanding(*s, footMid)) continue;
      NextPhase = Grounded;
      Gravity = WalkerGravity;
      JumpImpulse = JumpImpulseNormal;
      Ground = s->AsTile();
      SetY(SurfaceY(*s, float(BoxBottom), footMid));
    }
  }

  // F.
  SetJumpPhase(NextPhase);
}

bool TWalking::AcceptsLanding(TSprite& s, float footMid) {
  TTile* tile = s.AsTile();
  if (!tile || !InLandingSet(tile->Kind)) return false;
  if (!Overlaps(s)) return false;
  const TRect& r = tile->CollideRect;
  if (!(float(r.Left) <= X + 2 + FootLeft && float(r.Right) >= X - 2 + FootRight)) return false;
  // a. Over the seam onto a neighbour at most 4 px higher there.
  if (const TTile* g = Ground) {
    const TRect& gr = g->CollideRect;
    if (gr.Bottom > PrevBottom) {
      if (std::fabs(float(gr.Right) - tile->X) < SeamStep &&
          SurfaceY(*g, 0, float(gr.Right)) - SeamStep < SurfaceY(*tile, 0, tile->X))
        return true;
      if (std::fabs(float(r.Right) - g->X) < SeamStep &&
          SurfaceY(*g, 0, g->X) - SeamStep < SurfaceY(*tile, 0, float(r.Right)))
        return true;
    }
  }
  const float surface = SurfaceY(*tile, 0, footMid);
  // b. The surface was not more than 4 px above the feet at the start of the tick.
  if (PrevFeetY - 4 <= surface) return true;
  // c. Or the swept feet are not more than 4 px below it.
  return float(CollideRect.Bottom) - 4 <= surface;
}

}  // namespace pd
