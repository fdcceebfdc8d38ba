#include "objects/bonus.h"

#include <algorithm>
#include <cmath>

#include "app/game_globals.h"
#include "objects/bonus_links.h"
#include "objects/rounding.h"
#include "objects/sprite_engine.h"
#include "objects/tile.h"

namespace pd {

TBonus::TBonus(TSpriteEngine& engine, TBonusLinks* links) : TJumperSprite(engine), Links(links) {}

void TBonus::SetBonusNumber(int n) {
  BonusNumber = n;
  const std::string image = std::string(BonusImagePrefix) + std::to_string(n);
  SetImageName(image);
  SetAnimation(image, 0, ImagePatternCount(), FrameRate, true, false, true, pmForward);
  BonusWidth = FrameWidth();
  BonusHeight = FrameHeight();
}

TPoint2 TBonus::Center() const {
  return {X + float(FrameWidth()) * 0.5f, Y + float(FrameHeight()) * 0.5f};
}

void TBonus::Release() {
  Carried = false;
  // The released picture may have its own number of frames: the animation takes its count,
  // so no frame beyond the picture is ever asked for.
  const std::string image = ImageName + std::string(ReleasedSuffix);
  SetImageName(image);
  SetAnimation(image, 0, ImagePatternCount(), FrameRate, true, false, true, pmForward);
  if (FramePos >= float(FrameCount)) FramePos = 0;
  BonusWidth = FrameWidth();
  BonusHeight = FrameHeight();
  // A bonus is made with no gravity: without these it would hang in the air where it was hit.
  Gravity = HopGravity;
  JumpImpulse = HopImpulse;
  FallLimit = HopFallLimit;
  SetJumpPhase(Grounded);
  JumpRequest = true;
  CollideMode = cmRectangle;
  CollideRect = {RoundI(X), RoundI(Y), RoundI(X + float(BonusWidth)), RoundI(Y + float(BonusHeight))};
  CanCollide = true;
  TimeLeft = WaitTime;
  if (Game.ParticleManager) {
    GlowEffect = Game.ParticleManager->Spawn(BonusGlowEffect, Center());
    if (TXParticleSystem* glow = GlowEffect.Get()) glow->Name = HolderDrawnName;
  }
}

void TBonus::Collect(TActor& by) {
  if (Carried || Flying || Killed) return;
  TBonusFlight flight{{X, Y}, 0};
  if (Links) flight = Links->CollectBonus(BonusNumber, by, {X, Y}, BonusWidth, BonusHeight);
  TargetX = flight.Target.X;
  TargetY = flight.Target.Y;
  TimeLeft = flight.TimeLeft;

  Flying = true;
  CanCollide = false;
  VelX = VelY = 0;
  SetJumpPhase(Grounded);
  JumpRequest = false;
  Visible = TimeLeft > 0;

  MaxSpeed = FlightMaxSpeed;
  Acceleration = FlightAcceleration;
  SetSpeed(FlightStartSpeed);
  if (Links) Links->PlaySound("bonus");
}

void TBonus::ApplyBonus() {
  if (Links) Links->ApplyBonus(BonusNumber);
}

void TBonus::Advance(float dt) {
  const float prevY = Y;
  float dx = 0, dy = 0;
  if (Flying) {
    dx = TargetX - X;
    dy = TargetY - Y;
    Accelerate(dt);
    VelX = VelY = 0;
  }
  JumpPhysics(dt);
  if (Carried) return;  // the carrier moves it

  TimeLeft -= dt;
  if (TimeLeft < 0) {
    Kill();
    return;
  }
  if (TXParticleSystem* glow = GlowEffect.Get()) {
    const TPoint2 c = Center();
    glow->X = c.X;
    glow->Y = c.Y;
  }
  if (Flying) {
    const float dist = std::sqrt(dx * dx + dy * dy);
    if (dist > ArrivalDistance && Speed * dt < dist) {
      SetX(X + dx / dist * Speed * dt);
      SetY(Y + dy / dist * Speed * dt);
    } else {
      Kill();  // arrived
    }
    return;
  }
  if (!CanCollide) return;
  if (TimeLeft < BlinkTime) Visible = RoundI(TimeLeft * BlinkRate) % 2 == 0;
  if (JumpPhase == Falling) {
    // The box swept over the tick: at a low frame rate the fall outruns a thin plank.
    CollideRect = {RoundI(X), RoundI(std::min(prevY, Y)), RoundI(X + float(BonusWidth)),
                   RoundI(Y + float(BonusHeight))};
    Land();
  }
  CollideRect = {RoundI(X), RoundI(Y), RoundI(X + float(BonusWidth)), RoundI(Y + float(BonusHeight))};
}

// Every landing tile it meets stops it; it comes to rest on the highest of them.
void TBonus::Land() {
  TSpriteEngine& engine = Engine();
  for (int i = engine.Count() - 1; i >= 0; --i) {
    TSprite* s = engine.Sprite(i);
    TTile* tile = s ? s->AsTile() : nullptr;
    if (!tile || !InLandingSet(tile->Kind) || !Overlaps(*tile)) continue;
    SetJumpPhase(Grounded);
    if (tile->Y - float(BonusHeight) < Y) SetY(tile->Y - float(BonusHeight));
  }
}

void TBonus::Kill() {
  if (Killed) return;  // its effect is applied once, however often it is killed
  if (Flying) {
    ApplyBonus();
    if (Game.ParticleManager)
      Game.ParticleManager->Spawn(BonusArrivalEffect, {TargetX + float(BonusWidth) * 0.5f,
                                                       TargetY + float(BonusHeight) * 0.5f});
  }
  if (TXParticleSystem* glow = GlowEffect.Get()) glow->Stop(false);
  TJumperSprite::Kill();
}

void TBonus::Paint() {
  if (!Visible || KeptHidden) return;
  TXParticleSystem* glow = GlowEffect.Get();
  if (glow && Engine().Canvas) glow->Draw(*Engine().Canvas, Engine().WorldX, Engine().WorldY);
  TJumperSprite::Paint();
}

}  // namespace pd
