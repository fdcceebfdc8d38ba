#include "objects/action_enemy.h"

#include <cmath>

#include "objects/actor.h"
#include "objects/enemy_kinds.h"
#include "objects/monster_links.h"
#include "objects/sprite_engine.h"
#include "objects/tile.h"

namespace pd {
namespace {
constexpr int ClimbRise = 34;      // the farmer's ground above the feet, less a jump's worth
constexpr int HeightSlack = 4;
constexpr int SameFloor = 30;      // grounds closer than this are one floor
constexpr float ChaseTurn = 50;    // the first chasing tick turns toward a farmer this far off
constexpr float AttackLevel = 40;  // feet lines closer than this: he is level with it
constexpr int SplitAlpha = 128;    // monsters fainter than this pass through each other
}  // namespace

void TActionEnemy::Advance(float dt) {
  if (!Visible) return;
  if (Stunned()) {
    TEnemy::Advance(dt);
    return;
  }
  Climbing = Chasing = false;
  if (const TActor* player = Links ? Links->Player() : nullptr) {
    DecideClimb(*player);
    DecideChase(*player);
  }
  TEnemy::Advance(dt);
  WasClimbing = Climbing;
  WasChasing = Chasing;
}

void TActionEnemy::DecideClimb(const TActor& player) {
  if (!(Behaviour & ClimbToPlayer) || JumpPhase != Grounded || JumpRequest) return;
  if (player.Ground && CollideRect.Bottom - player.Ground->CollideRect.Top - ClimbRise > HeightSlack) {
    const int k = FindJumpTarget();
    if (k < 0) return;
    JumpRequest = true;
    const TTile* tile = Engine().Sprite(k)->AsTile();
    if (tile->Kind == tkRampLeft) SetState(WalkRight);
    else if (tile->Kind == tkRampRight) SetState(WalkLeft);
    else if (Behaviour & ChasePlayer) SetState(player.X > X ? WalkRight : WalkLeft);
    Climbing = true;
  } else if (player.CollideRect.Bottom - CollideRect.Bottom > HeightSlack) {
    Climbing = true;  // he is lower: it leaves its path to follow him down
  }
}

void TActionEnemy::DecideChase(const TActor& player) {
  if (State == Attacking || player.Invulnerable() || player.State == Dying || !(Behaviour & ChasePlayer) ||
      !player.Ground || std::abs(player.Ground->CollideRect.Top - CollideRect.Bottom) >= SameFloor)
    return;
  Chasing = true;
  if (WasChasing) return;
  if (X + ChaseTurn < player.X) SetState(WalkRight);
  else if (X - ChaseTurn > player.X) SetState(WalkLeft);
}

bool TActionEnemy::WantsToAttack() {
  if (!TEnemy::WantsToAttack()) return false;
  bool decided = false;
  const TActor* player = Links ? Links->Player() : nullptr;
  if ((Behaviour & AttackPlayer) && !Stunned() && player) {
    const bool level = std::fabs((player->Y + float(player->BoxBottom)) - (Y + float(BoxBottom))) < AttackLevel;
    const float between = std::fabs(float(CollideRect.Left + CollideRect.Right) -
                                    float(player->CollideRect.Left + player->CollideRect.Right)) * 0.5f;
    const float range = EnemyKinds[size_t(ValidMonsterKind(MonsterKind) ? MonsterKind : 0)].AttackRange;
    const bool inRange = !(Behaviour & RangeLimited) || between < range;
    if (level && inRange) {
      const bool faces = (!Mirror && X < player->X) || (Mirror && X >= player->X);
      if (faces || (Behaviour & TurnToAttack)) {
        decided = true;
        Mirror = X >= player->X;  // turns toward him
      }
    }
  }
  return decided || ((Behaviour & AlwaysAttack) && !Stunned());
}

void TActionEnemy::OnHit(TSprite& other) {
  TEnemy::OnHit(other);
  auto* m = dynamic_cast<TEnemy*>(&other);
  if (!m || m->State != State || (State != WalkLeft && State != WalkRight)) return;
  if (!Visible || !m->Visible || Alpha <= SplitAlpha || m->Alpha <= SplitAlpha) return;
  // Two monsters bumping while walking the same way split: the left one turns left.
  TEnemy& left = X < m->X ? static_cast<TEnemy&>(*this) : *m;
  TEnemy& right = X < m->X ? *m : static_cast<TEnemy&>(*this);
  left.SetState(WalkLeft);
  right.SetState(WalkRight);
}

}  // namespace pd
