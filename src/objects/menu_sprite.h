#pragma once
#include <string_view>

#include "objects/sprite.h"

namespace pd {

// A still picture centred on a point (the logo). It starts fully transparent; its owner fades
// it in.
class TMenuSprite : public TSprite {
 public:
  static constexpr int MenuSpriteZ = 500;

  TMenuSprite(TSpriteEngine& engine, std::string_view image, float centerX, float centerY);
  void Advance(float) override {}
};

}  // namespace pd
