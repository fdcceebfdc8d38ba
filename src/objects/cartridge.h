#pragma once
#include <string_view>

#include "objects/player_sprite.h"

namespace pd {

// A flying shot of either side: the farmer's seed stuns a monster and knocks a bonus off its
// carrier; a monster's shot hurts the farmer. The shooter sets every field.
class TCartridge : public TPlayerSprite {
 public:
  enum : int { TargetMonsters = 1, TargetPlayer = 2 };
  static constexpr float ShotSpeed = 400;  // both sides' shots

  explicit TCartridge(TSpriteEngine& engine) : TPlayerSprite(engine) {}

  int Targets = 0;
  float Damage = 1.0f;  // health taken from the farmer
  float Life = 0;       // seconds before the shot vanishes
  int ShotWidth = 0, ShotHeight = 0;

  void Advance(float dt) override;
};

// A shot fired from (x, y) at Z z: one still frame of `image`, flying at ShotSpeed to the left
// (mirrored) or right, for `life` seconds, its box the frame at the start position.
struct TShotLaunch {
  std::string_view Image;
  float X = 0, Y = 0;
  int Z = 0;
  bool Left = false;
  float Life = 0;
  float Damage = 1.0f;
  int Targets = 0;
};
TCartridge& LaunchShot(TSpriteEngine& engine, const TShotLaunch& launch);

// A spark of the fruit burst: drifts and fades by 3 alpha steps per update.
class TSpray : public TPlayerSprite {
 public:
  explicit TSpray(TSpriteEngine& engine) : TPlayerSprite(engine) {}
  void Advance(float dt) override;
};

}  // namespace pd
