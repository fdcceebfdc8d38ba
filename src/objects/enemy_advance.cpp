// A monster's tick: fade-in, stun, attacks, its path, walking and the flame's burn.
#include <cmath>

#include "app/game_globals.h"
#include "objects/actor.h"
#include "objects/cartridge.h"
#include "objects/enemy.h"
#include "objects/enemy_kinds.h"
#include "objects/monster_links.h"
#include "objects/rounding.h"
#include "objects/sprite_engine.h"

namespace pd {
namespace {
constexpr float ShotLife = 0.6f, ShotDamage = 1.0f, ShotCooldown = 4.0f;
constexpr float WaypointReach = 20;   // a waypoint this close counts as reached
constexpr float WaypointSlack = 10;   // sideways distance at which it turns toward a waypoint
constexpr float HigherWaypoint = 4;   // a waypoint this much higher asks for a jump
constexpr std::string_view FlameLeftSuffix = "_fire_l.pss", FlameRightSuffix = "_fire_r.pss";
}  // namespace

void TEnemy::Advance(float dt) {
  if (!Visible) return;  // waiting in the reserve, or dead
  SnapshotBox();
  AttackCooldown -= dt;
  // Scales the walking step: 1 normally, 0 while stunned.
  float f = 1;
  FadeIn(dt);
  if (StunTime > 0) {
    StunTime -= dt;
    // The stun ends once the timer reaches or passes zero, and the monster walks on the way it
    // faced.
    if (!(StunTime > 0)) {
      StunTime = 0;
      SetState(State == StunnedRight || State == WalkRight ? WalkRight : WalkLeft);
    } else {
      f = 0;  // stunned monsters don't walk
    }
  }
  UpdateStars();
  AttackStep();
  FollowPath();

  const bool airWalker = MonsterKind == 1 || MonsterKind == 4;  // they keep moving sideways in a jump
  // Grounded walkers move unless a jump is pending. Kinds 1 and 4 also move in the air, but only
  // while visible with alpha above 0.
  if ((JumpPhase == Grounded && !JumpRequest) || (airWalker && Alpha > 0 && Visible)) {
    const float step = MonsterSpeed * f * dt * Game.MonsterSpeedFactor;
    if (State == WalkLeft) SetX(X - step);
    else if (State == WalkRight) SetX(X + step);
  }
  // The jump leaves the ground only when the take-off frame is reached.
  const TEnemyKind& k = EnemyKinds[size_t(ValidMonsterKind(MonsterKind) ? MonsterKind : 0)];
  // Example: with JumpTakeoffFrames 2, the request is hidden from WalkingUpdate while FramePos is
  // below 2. The monster stays grounded through the crouch, and the request is restored so the
  // jump starts once the frame reaches 2.
  const bool heldBack = JumpRequest && FramePos < float(k.JumpTakeoffFrames);
  if (heldBack) JumpRequest = false;
  WalkingUpdate(dt);
  if (heldBack) JumpRequest = true;

  BurnPlayer(dt);
  // Checked after moving. Vanish kills the monster, so the closing SetState is skipped.
  if (LeftTheField()) {
    Vanish();
    return;
  }
  // Re-applied every tick so the pose, feet and box follow the jump phase and the current frame.
  SetState(State);
}

// Example with AppearTime 5 and FadeTime 2: alpha stays 0 for the first 3 s. At 1 s left it is (1
// - 0.5) * 255 = 127, and once the time passes zero it is 255.
void TEnemy::FadeIn(float dt) {
  if (!(AppearTime > 0)) return;
  AppearTime -= dt;
  if (AppearTime < 0) {
    AppearTime = 0;
    SetAlpha(255);
  } else if (AppearTime > FadeTime) {
    SetAlpha(0);
  } else {
    SetAlpha(TruncI((1 - AppearTime / FadeTime) * 255));
  }
}

void TEnemy::UpdateStars() {
  if (TXParticleSystem* stars = StarsEffect.Get()) {
    // The stars sit over the middle of the frame, at its top edge.
    stars->X = X + float(FrameWidth()) * 0.5f;
    stars->Y = Y;
  }
}

void TEnemy::AttackStep() {
  if (State == Attacking) {
    // Fires in the second half of the pose once the cooldown has run out; Fire checks
    // AttackStarted so it acts once per attack.
    if (FramePos > float(FrameCount / 2) && !(AttackCooldown > 0)) Fire();
    if (AttackStarted && AttackType == AttackFlame) {
      AttackStarted = WantsToAttack();
      Animating = !AttackStarted;  // the pose freezes while the flame burns
      if (AttackStarted) {
        RenewFlame();
      } else {
        StopAttack();
        FlameSpent = true;
      }
    }
    // The last frame of the attack pose sends it back to walking the way it faces.
    if (FramePos == float(FrameCount - 1)) SetState(Mirror ? WalkLeft : WalkRight);
  } else if (WantsToAttack()) {
    SetState(Attacking);
  }
}

bool TEnemy::WantsToAttack() {
  // Only a flame attack may continue from Attacking, which lets AttackStep keep renewing the
  // flame; other attacks start only from walking.
  return InPlay() && !(AppearTime > 0) &&
         (State == WalkLeft || State == WalkRight || (State == Attacking && AttackType == AttackFlame)) &&
         JumpPhase == Grounded && AttackType != AttackNone && !(AttackCooldown > 0);
}

void TEnemy::Fire() {
  switch (AttackType) {
    case AttackFlame:
      // FlameSpent stops a second flame in the same attack once the first has gone out.
      if (AttackStarted || FlameSpent) return;
      StartFlame();
      AttackStarted = true;
      break;
    case AttackShot:
      if (AttackStarted || AttackCooldown > 0) return;
      ShootAt();
      AttackCooldown = ShotCooldown;
      AttackStarted = true;
      if (Links) Links->PlaySound("pop");
      break;
    case AttackRoar:
      // The roar only plays a sound and launches nothing.
      if (AttackStarted) return;
      if (Links) Links->PlaySound("fire4");
      AttackStarted = true;
      break;
    default: break;
  }
}

void TEnemy::StartFlame() {
  if (!Game.ParticleManager) return;
  // Mirror picks the left- or right-facing effect, e.g. "e6" + "_fire_l.pss".
  const std::string name = Name + std::string(Mirror ? FlameLeftSuffix : FlameRightSuffix);
  FlameEffect = Game.ParticleManager->Spawn(name, {X + float(MuzzleX), Y + float(MuzzleY)});
}

// The flame burns as long as it hurts: one that ran out of breath is lit again.
void TEnemy::RenewFlame() {
  const TXParticleSystem* flame = FlameEffect.Get();
  // A flame that has stopped emitting, or never started, is spawned again at the muzzle.
  if (!flame || !flame->Emitting()) StartFlame();
}

void TEnemy::StopAttack() {
  if (TXParticleSystem* flame = FlameEffect.Get()) flame->Stop(false);
  FlameEffect.Reset();
  AttackStarted = false;
}

void TEnemy::ShootAt() {
  LaunchShot(Engine(), {ShotImage, X + float(MuzzleX), Y + float(MuzzleY), Z() + 1, Mirror, ShotLife, ShotDamage,
                        TCartridge::TargetPlayer});
}

void TEnemy::BurnPlayer(float dt) {
  if (!AttackStarted || AttackType != AttackFlame || !InPlay() || !Links) return;
  TActor* player = Links->Player();
  if (!player || player->Invulnerable()) return;
  const float mx = X + float(MuzzleX), my = Y + float(MuzzleY);
  // Example: facing left with the muzzle at (300, 200), the flame box runs from x 160 to 300 and y
  // 180 to 220.
  const float left = Mirror ? mx - FlameLength : mx;
  const TRect flame{RoundI(left), RoundI(my - FlameHeight / 2), RoundI(left + FlameLength),
                    RoundI(my + FlameHeight / 2)};
  const TRect& p = player->CollideRect;
  // Strict overlap, so boxes that only share an edge do not burn. The damage is 0.6 health per
  // second, scaled by dt.
  if (flame.Left < p.Right && p.Left < flame.Right && flame.Top < p.Bottom && p.Top < flame.Bottom)
    player->SetHealth(player->Health - FlameDamageRate * dt);
}

void TEnemy::FollowPath() {
  if ((State != WalkLeft && State != WalkRight) || Path.empty()) return;
  const int n = int(Path.size());
  // A climbing or chasing monster still advances PathIndex but does not steer by the waypoints.
  const bool free = !Climbing && !Chasing;
  for (int i = 0; i < n; ++i) {
    const float dx = X - float(Path[size_t(i)].X), dy = Y - float(Path[size_t(i)].Y);
    // Every waypoint within 20 px is handled in list order, so the last near one decides
    // PathIndex.
    if (!(dx * dx + dy * dy < WaypointReach * WaypointReach)) continue;
    PathIndex = WrapIndex(i, PathStep, n);
    if (!free) continue;
    const TMapPoint& t = Path[size_t(PathIndex)];
    // Turns only when the next waypoint is more than 10 px to one side, so it does not jitter over
    // it.
    if (X + WaypointSlack < float(t.X)) SetState(WalkRight);
    else if (X - WaypointSlack > float(t.X)) SetState(WalkLeft);
  }
  if (!free) return;
  // A step of 0 only wraps PathIndex into 0..n-1 before it is used as an index.
  PathIndex = WrapIndex(PathIndex, 0, n);
  const TMapPoint& t = Path[size_t(PathIndex)];
  // Jumps when the waypoint is within 10 px sideways, more than 4 px higher (smaller Y) and a
  // platform is in reach. The index then moves on, so the same waypoint does not ask for another
  // jump.
  if (JumpPhase == Grounded && std::fabs(X - float(t.X)) < WaypointSlack && Y - float(t.Y) > HigherWaypoint &&
      FindJumpTarget() >= 0) {
    PathIndex = WrapIndex(PathIndex, PathStep, n);
    JumpRequest = true;
  }
}

bool TEnemy::LeftTheField() const {
  // Example: with BoxRight 40 the monster is gone once X < -40, wholly past the left edge.
  return Y > FallLine || X + float(BoxRight) < 0 || X + float(BoxLeft) > FieldWidth;
}

// No effect, no sound, no score: it simply is no more, and counts as gone.
void TEnemy::Vanish() {
  // Assigned directly rather than through SetHealth or SetState, whose Dying branch would spawn
  // the death effect.
  Health = -0.1f;
  CanCollide = false;
  State = Dying;
  Kill();
}

}  // namespace pd
