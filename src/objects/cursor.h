#pragma once
#include <string_view>
#include "objects/animated_sprite.h"
#include "platform/geometry.h"

namespace pd {

inline constexpr std::string_view CursorImage = "cursor";

// The mouse pointer the game draws itself, in front of everything. It follows the mouse
// position it is given (client coordinates), offset by its hot spot.
class TCursor : public TAnimatedSprite {
 public:
  static constexpr int CursorZ = 1000;

  TCursor(TSpriteEngine& engine, const TPoint2& mouse);

  int HotX = 0, HotY = 0;

  void SetHotSpot(int x, int y);
  void Advance(float dt) override;

 private:
  void FollowMouse();
  const TPoint2& Mouse;
};

}  // namespace pd
