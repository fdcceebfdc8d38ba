/*
 * Centres the image by subtracting half its frame size; with no image found that size is zero, so
 * the top-left lands on the point.
 */
#include "objects/menu_sprite.h"

namespace pd {

TMenuSprite::TMenuSprite(TSpriteEngine& engine, std::string_view image, float centerX, float centerY)
    : TSprite(engine) {
  SetImageName(image);
  SetX(centerX - float(FrameWidth()) / 2);
  SetY(centerY - float(FrameHeight()) / 2);
  SetZ(MenuSpriteZ);
  SetAlpha(0);
  CanCollide = false;
}

}  // namespace pd
