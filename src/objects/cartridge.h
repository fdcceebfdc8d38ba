#pragma once
#include "objects/player_sprite.h"

namespace pd {

// A flying shot of either side: the farmer's seed stuns a monster and knocks a bonus off its
// carrier; a monster's shot hurts the farmer. The shooter sets every field.
class TCartridge : public TPlayerSprite {
 public:
  enum : int { TargetMonsters = 1, TargetPlayer = 2 };

  explicit TCartridge(TSpriteEngine& engine) : TPlayerSprite(engine) {}

  int Targets = 0;
  float Damage = 1.0f;  // health taken from the farmer
  float Life = 0;       // seconds before the shot vanishes
  int ShotWidth = 0, ShotHeight = 0;

  void Advance(float dt) override;
};

// A spark of the fruit burst: drifts and fades by 3 alpha steps per update.
class TSpray : public TPlayerSprite {
 public:
  explicit TSpray(TSpriteEngine& engine) : TPlayerSprite(engine) {}
  void Advance(float dt) override;
};

}  // namespace pd
