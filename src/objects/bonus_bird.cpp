#include "objects/bonus_bird.h"

#include "app/random.h"
#include "objects/bonus.h"
#include "objects/bonus_links.h"
#include "objects/rounding.h"

namespace pd {
namespace {
constexpr float BonusHangsAbove = 2;  // the bundle overlaps the bird's feet by this much
}  // namespace

TBonusBird::TBonusBird(TSpriteEngine& engine, int bonusNumber, TBonusLinks* links)
    : TBonusCartridge(engine, bonusNumber, links) {
  SetImageName(BirdImage);
  SetAnimation(BirdImage, 0, ImagePatternCount(), FlapRate, true, false, true, pmForward);
  CollideMode = cmRectangle;
  CarrierWidth = FrameWidth();
  CarrierHeight = FrameHeight();
  CanCollide = true;
  BonusOffsetX = float(CarrierWidth - Bonus->FrameWidth()) * 0.5f;
  BonusOffsetY = float(CarrierHeight) - BonusHangsAbove;
  if (RandomFloat() > 0.5f) {
    SetX(-float(CarrierWidth));
    VelX = CruiseSpeed;
    Mirror = false;
  } else {
    SetX(FieldWidth);
    VelX = -CruiseSpeed;
    Mirror = true;
  }
  SetY(float(Random(SkyHeight - 2 * CarrierHeight) + CarrierHeight));
  VelY = 0;
  // A shot fired in the tick the bird appears already meets it where it is.
  CollideRect = {RoundI(X), RoundI(Y), RoundI(X + float(CarrierWidth)), RoundI(Y + float(CarrierHeight))};
  Bonus->SetX(X + BonusOffsetX);
  Bonus->SetY(Y + BonusOffsetY);
}

void TBonusBird::Release() {
  TBonusCartridge::Release();
  if (FrameRate < CawBelowRate && Links) Links->PlaySound("caw");
  VelX = VelX > 0 ? FleeSpeed : -FleeSpeed;
  FrameRate = FleeFlapRate;
}

}  // namespace pd
