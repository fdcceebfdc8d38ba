/*
 * Builds a carrier that creates its own bonus sprite, keeps it hanging at a fixed offset each
 * tick, and lets go of it on Release. It kills the bonus along with itself, which happens when it
 * leaves the field in its direction of travel. WatchFrees with ForgetSprite clears the Bonus
 * pointer if the engine frees that sprite first, so every use checks it for null.
 */
#include "objects/bonus_cartridge.h"

#include "objects/bonus.h"
#include "objects/bonus_links.h"
#include "objects/rounding.h"
#include "objects/sprite_engine.h"

namespace pd {
namespace {
constexpr int HeartKind = 2, PointsKind = 1;
}  // namespace

TBonusCartridge::TBonusCartridge(TSpriteEngine& engine, int bonusNumber, TBonusLinks* links)
    : TPlayerSprite(engine), Links(links) {
  WatchFrees();
  SetZ(CarrierZ);
  Bonus = &engine.Create<TBonus>(links);
  Bonus->Carried = true;
  // A heart asked for while the farmer's health is above HeartHealthLimit becomes points. Without
  // links the heart stays.
  if (bonusNumber == HeartKind && links && links->PlayerHealth() > HeartHealthLimit) bonusNumber = PointsKind;
  Bonus->SetBonusNumber(bonusNumber);
  Bonus->JumpRequest = false;
  Bonus->Visible = true;
  Bonus->Flying = false;
  Bonus->SetZ(BonusZ);
  Bonus->TargetX = Bonus->TargetY = 0;
}

void TBonusCartridge::ForgetSprite(const TSprite& freed) {
  if (Bonus == &freed) Bonus = nullptr;
  TPlayerSprite::ForgetSprite(freed);
}

void TBonusCartridge::Release() {
  if (!Bonus) return;
  Bonus->Release();
  // Cleared so that a later Kill of the carrier does not kill the released bonus.
  Bonus = nullptr;
}

void TBonusCartridge::Advance(float dt) {
  VelocityMotion(dt);
  if (Bonus) {
    Bonus->SetX(X + BonusOffsetX);
    Bonus->SetY(Y + BonusOffsetY);
  }
  CollideRect = {RoundI(X), RoundI(Y), RoundI(X + float(CarrierWidth)), RoundI(Y + float(CarrierHeight))};
  if ((VelX > 0 && X > FieldWidth) || (VelX < 0 && X < -float(CarrierWidth)) || (VelY > 0 && Y > FieldHeight) ||
      (VelY < 0 && Y < -float(CarrierHeight)))
    Kill();
}

void TBonusCartridge::Kill() {
  if (Bonus) Bonus->Kill();  // a bonus still carried is lost with its carrier
  TPlayerSprite::Kill();
}

}  // namespace pd
