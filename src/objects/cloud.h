#pragma once
#include <string_view>

#include "objects/player_sprite.h"

namespace pd {

// A cloud drifting behind the level or the menus. It counts itself in the counter it is given
// (the level's CloudCount) while it lives.
class TCloud : public TPlayerSprite {
 public:
  TCloud(TSpriteEngine& engine, std::string_view image, int& cloudCount);
  // Gone once it has drifted out of the field in its direction of travel.
  void Advance(float dt) override;
  void Kill() override;

 private:
  int& CloudCount;
};

}  // namespace pd
