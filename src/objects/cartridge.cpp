#include "objects/cartridge.h"

#include <cmath>

#include "objects/actor.h"
#include "objects/bonus_hooks.h"
#include "objects/enemy.h"
#include "objects/rounding.h"
#include "objects/sprite_engine.h"

namespace pd {
namespace {
constexpr float FieldWidth = 800, FieldHeight = 600;
constexpr int SprayFadeStep = 3;
}  // namespace

void TCartridge::Advance(float dt) {
  const float x0 = X;
  VelocityMotion(dt);
  Life -= dt;
  if (Life < 0) Kill();  // the tick goes on, but a killed shot overlaps nothing

  // The box swept over the tick: a fast shot cannot pass a monster between two frames.
  if (x0 < X) CollideRect = {RoundI(x0), RoundI(Y), RoundI(X + float(ShotWidth)), RoundI(Y + float(ShotHeight))};
  else CollideRect = {RoundI(X), RoundI(Y), RoundI(x0 + float(ShotWidth)), RoundI(Y + float(ShotHeight))};

  const bool play = InPlay();
  TSpriteEngine& engine = Engine();
  TEnemy* chosen = nullptr;
  for (int i = engine.Count() - 1; i >= 0; --i) {
    TSprite* s = engine.Sprite(i);
    if (!s || s == this || !Overlaps(*s)) continue;
    if (TEnemy* enemy = dynamic_cast<TEnemy*>(s)) {
      // The monster nearest to where the shot started wins; on a tie the one met first.
      if (play && enemy->Visible && (Targets & TargetMonsters) && !enemy->FadingIn() &&
          (!chosen || std::fabs(enemy->X - x0) < std::fabs(chosen->X - x0)))
        chosen = enemy;
    } else if (TActor* actor = dynamic_cast<TActor*>(s)) {
      // An invulnerable farmer lets monster shots fly through him.
      if (play && actor->Visible && (Targets & TargetPlayer) && !actor->Invulnerable()) {
        actor->SetHealth(actor->Health - Damage);
        actor->InvulnTime = TActor::InvulnAfterHit;
        SetX(actor->X + float(actor->BoxRight) * 0.5f);
        Kill();
        return;
      }
    } else if (auto* carrier = dynamic_cast<TBonusCarrier*>(s)) {
      if (Targets & TargetMonsters) carrier->Release();  // the shot flies on
    }
  }
  if (chosen) {
    chosen->Stun();
    SetX(chosen->X + float(chosen->BoxRight) * 0.5f);
    Kill();
  }
  if (Y + float(ShotHeight) < 0 || Y > FieldHeight || X + float(ShotWidth) < 0 || X > FieldWidth) Kill();
}

TCartridge& LaunchShot(TSpriteEngine& engine, const TShotLaunch& launch) {
  TCartridge& shot = engine.Create<TCartridge>();
  shot.SetAnimation(launch.Image, 0, 1, 0, false, false, false, pmForward);
  shot.SetX(launch.X);
  shot.SetY(launch.Y);
  shot.SetZ(launch.Z);
  shot.VelX = launch.Left ? -TCartridge::ShotSpeed : TCartridge::ShotSpeed;
  shot.Mirror = launch.Left;
  shot.Life = launch.Life;
  shot.Damage = launch.Damage;
  shot.Targets = launch.Targets;
  shot.CollideMode = cmRectangle;
  shot.ShotWidth = shot.FrameWidth();
  shot.ShotHeight = shot.FrameHeight();
  shot.CollideRect = {RoundI(shot.X), RoundI(shot.Y), RoundI(shot.X + float(shot.ShotWidth)),
                      RoundI(shot.Y + float(shot.ShotHeight))};
  shot.CanCollide = true;
  shot.Visible = true;
  return shot;
}

void TSpray::Advance(float dt) {
  VelocityMotion(dt);
  SetAlpha(Alpha - SprayFadeStep);  // per update, not per second: it fades faster at high frame rates
  if (Alpha < 0) {
    SetAlpha(0);
    Kill();
  }
}

}  // namespace pd
