#pragma once
#include <string_view>

#include "objects/bonus_hooks.h"
#include "objects/player_sprite.h"

namespace pd {

class TBonus;
class TBonusLinks;

// The bonus bird's picture: a crow with a bundle.
inline constexpr std::string_view BirdImage = "booble";

// Something that carries a bonus across the sky. A player's shot makes it let go; when it
// leaves the field in its direction of travel it takes the bonus with it.
class TBonusCartridge : public TPlayerSprite, public TBonusCarrier {
 public:
  static constexpr int CarrierZ = 40, BonusZ = 41;
  static constexpr float FieldWidth = 800, FieldHeight = 600;
  // A heart is no use to a farmer above this health: he gets points instead.
  static constexpr float HeartHealthLimit = 1.0f;

  TBonusCartridge(TSpriteEngine& engine, int bonusNumber, TBonusLinks* links);

  TBonus* Bonus = nullptr;  // the bonus carried, or none
  float BonusOffsetX = 0, BonusOffsetY = 0;
  int CarrierWidth = 0, CarrierHeight = 0;

  void Release() override;
  void Advance(float dt) override;
  void Kill() override;
  void ForgetSprite(const TSprite& freed) override;

 protected:
  TBonusLinks* Links;
};

}  // namespace pd
