/*
 * Draws the game's own pointer: each tick steps its animation, then places the sprite at the
 * shared mouse point minus the hot spot. The mouse point is held by reference, so its owner must
 * outlive the cursor.
 */
#include "objects/cursor.h"

#include "objects/sprite.h"

namespace pd {
namespace {
constexpr float CursorFrameRate = 2;
}

TCursor::TCursor(TSpriteEngine& engine, const TPoint2& mouse) : TAnimatedSprite(engine), Mouse(mouse) {
  SetName(CursorImage);
  SetImageName(CursorImage);
  FollowMouse();
  SetZ(CursorZ);
  CollideMode = cmRectangle;
  CanCollide = false;
  FrameCount = ImagePatternCount();
  FrameRate = CursorFrameRate;
  Looping = true;
  // A one-frame picture does not animate.
  Animating = FrameCount > 1;
}

void TCursor::SetHotSpot(int x, int y) {
  HotX = x;
  HotY = y;
  FollowMouse();
}

void TCursor::FollowMouse() {
  SetX(Mouse.X - float(HotX));
  SetY(Mouse.Y - float(HotY));
}

void TCursor::Advance(float dt) {
  AnimationStep(dt);
  FollowMouse();
}

}  // namespace pd
