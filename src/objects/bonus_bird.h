#pragma once
#include "objects/bonus_cartridge.h"

namespace pd {

// The bonus bird: crosses the sky at a random height from a random side with a bonus hanging
// under it. Hit by a shot it drops the bonus, caws once and flees, flapping faster.
class TBonusBird : public TBonusCartridge {
 public:
  static constexpr float FlapRate = 4, FleeFlapRate = 16;
  static constexpr float CawBelowRate = 8;  // only a bird still flapping calmly caws
  static constexpr float CruiseSpeed = 50, FleeSpeed = 200;
  static constexpr int SkyHeight = 400;  // it flies somewhere in the upper 400 px

  TBonusBird(TSpriteEngine& engine, int bonusNumber, TBonusLinks* links);

  void Release() override;
};

}  // namespace pd
