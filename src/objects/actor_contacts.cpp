// What the farmer does to what he touches: fruit, bonuses, crates and blocks above his head,
// monsters.
#include "app/game_globals.h"
#include "app/random.h"
#include "level/hud_layout.h"
#include "objects/actor.h"
#include "objects/bonus_hooks.h"
#include "objects/bursts.h"
#include "objects/enemy.h"
#include "objects/green_apple.h"
#include "objects/tile.h"

namespace pd {
namespace {
constexpr float FruitDropChance = 0.6f;  // a broken crate drops fruit when the draw is above this
constexpr float MonsterStompDamage = 1.0001f;
}  // namespace

void TActor::ScoreChange(int points) {
  if (Links) Links->AddScore(points);
  if (Game.ParticleManager) Game.ParticleManager->Spawn(ScoreChangeEffect, HudScorePoint);
}

void TActor::OnHit(TSprite& other) {
  if (auto* fruit = dynamic_cast<TGreenApple*>(&other)) {
    if (fruit->JumpPhase != Grounded || State == Dying) return;
    ScoreChange(FruitPoints);
    fruit->Kill();
    SprayBurst(Engine(), fruit->X + float(fruit->FruitWidth) / 2, fruit->Y + float(fruit->FruitHeight) / 2);
    return;
  }
  if (auto* bonus = dynamic_cast<TPickup*>(&other)) {
    if (State != Dying) bonus->Collect(*this);
    return;
  }
  if (other.AsTile()) {
    BumpTile(other);
    return;
  }
  if (auto* enemy = dynamic_cast<TEnemy*>(&other)) TouchEnemy(*enemy);
}

// A solid tile met on the way up stops the jump; a crate breaks.
void TActor::BumpTile(TSprite& sprite) {
  TTile& tile = *sprite.AsTile();
  if (JumpPhase != Rising || !InWallSet(tile.Kind) || !(PrevTop + 2 > tile.CollideRect.Bottom)) return;
  VelY = -VelY;
  NextPhase = Falling;
  if (tile.Kind != tkCrate) return;
  tile.Kill();
  // The draws in this order (burst, chance, fruit image), so that replays stay exact.
  StarBurst(Engine(), tile.X, tile.Y);
  if (RandomFloat() > FruitDropChance) DropFruit(Engine(), tile.X, tile.Y);
}

void TActor::TouchEnemy(TEnemy& enemy) {
  if (!InPlay() || !enemy.Visible || enemy.State == Dying || State == Dying) return;
  const float feet = Y + float(BoxBottom);
  const bool sideWhileFalling =
      JumpPhase == Falling && feet - float(enemy.CollideRect.Top) > float(enemy.BoxBottom / 2);
  if (!enemy.Stunned() && !Invulnerable() && !enemy.FadingIn() &&
      (JumpPhase == Grounded || JumpPhase == Rising || sideWhileFalling)) {
    SetHealth(Health - TouchDamage);
    InvulnTime = InvulnAfterHit;
    return;
  }
  // A stunned monster landed on from above dies, and he bounces off it.
  const float middle = float(enemy.CollideRect.Top + enemy.CollideRect.Bottom) / 2;
  if (JumpPhase == Falling && enemy.Stunned() &&
      (middle > float(PrevBottom) || middle > float(CollideRect.Bottom))) {
    NextPhase = Grounded;
    Gravity = WalkerGravity;
    JumpImpulse = StompImpulse;
    JumpRequest = true;
    enemy.SetHealth(enemy.Health - MonsterStompDamage);
    ScoreChange(enemy.MonsterKind * StompPointsPerKind);
    PlaySound("monster_dead");
  }
}

}  // namespace pd
