// A monster's set-up, poses and the level's monster bookkeeping (death, reserve, completion).
#include "objects/enemy.h"

#include <algorithm>
#include <string>

#include "app/game_globals.h"
#include "app/random.h"
#include "objects/actor.h"
#include "objects/enemy_kinds.h"
#include "objects/monster_links.h"
#include "objects/rounding.h"
#include "objects/sprite_engine.h"
#include "objects/tile.h"
#include "platform/canvas.h"

namespace pd {
namespace {
constexpr float MonsterGravity = 1150, MonsterFallLimit = 280;
constexpr float TakeoffFrameTime = 18, LandingFrameTime = 16;  // a jump's halves, frames x rate
constexpr float AlarmRate = 8, AttackRate = 11;
constexpr int PumpkinFeetNear = 9, PumpkinFeetFar = 13;  // its feet in the roar pose
constexpr float FootHalfSpan = 2;
constexpr float DyingHealth = -0.1f;
// Speed spread by difficulty: easy slower, medium and hard faster.
constexpr int EasySpread = 10, MediumSpread = 10, HardSpread = 30;
constexpr int WallClearance = 4;
}  // namespace

TEnemy::TEnemy(TSpriteEngine& engine, TMonsterLinks* links) : TWalking(engine), Links(links) {
  SetHealth(0);
  Ground = nullptr;
  if (Game.ParticleManager) {
    StarsEffect = Game.ParticleManager->Spawn(StarsEffectName, {0, 0});
    if (TXParticleSystem* stars = StarsEffect.Get()) stars->Name = HolderDrawnName;
  }
  if (Links) Links->ChangeMonsterCount(1);
}

TEnemy::~TEnemy() { LeaveReserve(); }

int TEnemy::WrapIndex(int i, int step, int n) {
  if (n <= 0) return 0;
  // In 64 bits: a step near the int limits must not overflow before it is wrapped.
  const long long m = (static_cast<long long>(i) + step) % n;
  return int(m < 0 ? m + n : m);
}

void TEnemy::SetName(std::string_view name) {
  TWalking::SetName(name);
  GoImage = Name + std::string(GoSuffix);
  AlarmImage = Name + std::string(AlarmSuffix);
  JumpImage = Name + std::string(JumpSuffix);
  FireImage = Name + std::string(FireSuffix);
  ShotImage = Name + std::string(ShotSuffix);
}

void TEnemy::SetHealth(float h) {
  Health = h;
  if (h < 0) SetState(Dying);
}

void TEnemy::Stun() {
  StunTime = Game.StunDuration;
  SetState(FacesRight() ? StunnedRight : StunnedLeft);
}

void StunAllMonsters(TSpriteEngine& engine) {
  for (int i = 0; i < engine.Count(); ++i)
    if (auto* m = dynamic_cast<TEnemy*>(engine.Sprite(i)); m && m->Visible && !m->Killed) m->Stun();
}

void TEnemy::SetUp(const TEnemyInfo& entry) {
  SetX(float(entry.X));
  SetY(float(entry.Y));
  SetZ(entry.Z);
  PathStep = entry.Step;
  Path = entry.Points;
  PathIndex = PathStep > 0 ? 0 : std::max(0, int(Path.size()) - 1);
  const int kindByte = entry.Kind & 0xFF;
  // The kind first: the first pose's jump frames come from the kind's table.
  MonsterKind = kindByte & KindByteMask;
  SetName("e" + std::to_string(MonsterKind));
  SetImageName("");
  SetJumpPhase(Falling);
  Gravity = MonsterGravity;
  JumpImpulse = JumpImpulseNormal;
  FallLimit = MonsterFallLimit;
  SetState(entry.Step < 0 ? WalkLeft : WalkRight);
  CanCollide = true;
  CollideMode = cmRectangle;
  CollideRect = {RoundI(X + float(BoxLeft)), RoundI(Y + float(BoxTop)), RoundI(X + float(BoxRight)),
                 RoundI(Y + float(BoxBottom))};

  Behaviour = 0;
  if (kindByte & KindByteChase) Behaviour |= ChasePlayer;
  if (kindByte & KindByteClimb) Behaviour |= ClimbToPlayer;
  if (kindByte & KindByteAlways) Behaviour |= AlwaysAttack;
  const TEnemyKind& k = EnemyKinds[size_t(ValidMonsterKind(MonsterKind) ? MonsterKind : 0)];
  Behaviour |= k.Flags;
  AttackType = k.Attack;
  if (AttackType != AttackNone) {
    MuzzleX = (BoxLeft + BoxRight) / 2;
    MuzzleY = (BoxTop + BoxBottom) * k.MuzzleNum / k.MuzzleDen + k.MuzzleAdd;
  }

  MonsterSpeed = k.Speed;
  switch (Game.Difficulty) {
    case 0: MonsterSpeed -= float(Random(EasySpread)); break;
    case 1: MonsterSpeed += float(Random(MediumSpread)); break;
    default: MonsterSpeed += float(Random(HardSpread)); break;
  }

  if (Game.ActiveMonsters < Game.MaxActiveMonsters) {
    Visible = true;
    HoldsSlot = true;
    ++Game.ActiveMonsters;
  } else {
    Game.ReserveMonsters.push_back(this);
    Visible = false;
  }
  SetHealth(MonsterHealth);
}

void TEnemy::SetState(uint8_t s) {
  const uint8_t old = State;
  OldImage = ImageName;  // kept between calls: no allocation per tick
  const float oldFootLeft = FootLeft;
  const float feet = Y + float(BoxBottom);
  const TEnemyKind& k = EnemyKinds[size_t(ValidMonsterKind(MonsterKind) ? MonsterKind : 0)];
  State = s;
  if (s < Dying) {
    const bool right = s == StunnedRight || s == WalkRight;
    if (JumpRequest || JumpPhase == Rising) {
      const int c = k.JumpTakeoffFrames + 1;
      SetAnimation(JumpImage, 0, c, TakeoffFrameTime / float(c), false, !right, true, pmForward);
    } else if (JumpPhase == Falling) {
      const int c = k.JumpLastFrames - k.JumpTakeoffFrames + 1;
      SetAnimation(JumpImage, k.JumpTakeoffFrames, c, LandingFrameTime / float(c), false, !right,
                   true, pmForward);
    } else if (s >= WalkLeft) {
      SetImageName(GoImage);
      SetAnimation(GoImage, 0, ImagePatternCount(), k.GoRate, true, s == WalkLeft, true, pmForward);
    } else {
      SetImageName(AlarmImage);
      SetAnimation(AlarmImage, 0, ImagePatternCount(), AlarmRate, false, Mirror, true, pmForward);
    }
    AttackStarted = false;
    StopAttack();
  } else if (s == Dying) {
    if (old != Dying) {
      Health = DyingHealth;
      CanCollide = false;
      if (Game.ParticleManager)
        Game.ParticleManager->Spawn(MonsterDieEffect, {X + float(BoxLeft + BoxRight) * 0.5f,
                                                       Y + float(BoxTop + BoxBottom) * 0.5f});
      Kill();
    }
  } else if (s == Attacking) {
    if (old != Attacking) FlameSpent = false;
    SetImageName(FireImage);
    SetAnimation(FireImage, 0, ImagePatternCount(), AttackRate, false, Mirror, true, pmForward);
  }
  if (ImageName != OldImage) {
    FramePos = float(FirstFrame);
    SetFrame(FirstFrame);
  }
  const int w = FrameWidth();
  if (MonsterKind == 4 && s == Attacking) {
    // The pumpkin leans into its roar: its feet are near its back edge.
    FootLeft = float(Mirror ? w - PumpkinFeetFar : PumpkinFeetNear);
    FootRight = float(Mirror ? w - PumpkinFeetNear : PumpkinFeetFar);
  } else {
    FootLeft = float(RoundI(float(w) * 0.5f - FootHalfSpan));
    FootRight = float(RoundI(float(w) * 0.5f + FootHalfSpan));
  }
  BoxLeft = 0;
  BoxTop = 0;
  BoxRight = w;
  BoxBottom = FrameHeight();
  if (!OldImage.empty()) {
    SetX(X + oldFootLeft - FootLeft);  // the feet stay where they were
    SetY(feet - float(BoxBottom));
  }
}

void TEnemy::OnHit(TSprite& other) {
  const TTile* tile = other.AsTile();
  if (!tile || !InWallSet(tile->Kind) || Stunned()) return;  // a stunned monster does not turn
  if (!(float(tile->CollideRect.Top) < Y + float(BoxBottom) - float(WallClearance))) return;
  if (PrevLeft + 2 >= tile->CollideRect.Right) SetState(WalkRight);  // a wall on its left
  if (PrevLeft + BoxRight - BoxLeft - 2 <= tile->CollideRect.Left) SetState(WalkLeft);
}

void TEnemy::Paint() {
  TWalking::Paint();
  if (!Stunned() || Alpha <= 200) return;
  TXParticleSystem* stars = StarsEffect.Get();
  if (stars && Engine().Canvas) stars->Draw(*Engine().Canvas, Engine().WorldX, Engine().WorldY);
}

// Death or the level's clear-out. The bookkeeping is done once, however often it is killed.
void TEnemy::Kill() {
  if (Gone) return;
  Gone = true;
  Visible = false;
  // The flame goes out with its particles: stopped and cleared before StopAttack, which
  // would stop it keeping them and forget it.
  if (TXParticleSystem* flame = FlameEffect.Get()) flame->Stop(true);
  FlameEffect.Reset();
  StopAttack();
  if (TXParticleSystem* stars = StarsEffect.Get()) stars->Stop(false);
  StarsEffect.Reset();
  TWalking::Kill();

  // A monster still waiting in the reserve held no slot; it only leaves the list.
  LeaveReserve();
  if (HoldsSlot) {
    HoldsSlot = false;
    --Game.ActiveMonsters;
    BringInReserve();
  }
  if (Game.ActiveMonsters <= 0 && Links) {
    Links->RaiseLevelComplete();
    // He turns to face the viewer, unless he is dying: that is left only by his respawn.
    TActor* player = Links->Player();
    if (player && player->State != Dying) player->SetState(Front);
  }
  if (Links) Links->ChangeMonsterCount(-1);
}

void TEnemy::LeaveReserve() {
  auto& reserve = Game.ReserveMonsters;
  reserve.erase(std::remove(reserve.begin(), reserve.end(), static_cast<TSprite*>(this)), reserve.end());
}

void TEnemy::BringInReserve() {
  auto& reserve = Game.ReserveMonsters;
  if (Game.ActiveMonsters >= Game.MaxActiveMonsters || reserve.empty()) return;
  const size_t pick = reserve.size() > 1 ? size_t(Random(int(reserve.size()))) : 0;
  auto* next = static_cast<TEnemy*>(reserve[pick]);
  reserve.erase(reserve.begin() + std::ptrdiff_t(pick));
  next->SetAlpha(0);
  next->Visible = true;
  next->AppearTime = ReserveAppearTime;
  next->HoldsSlot = true;
  ++Game.ActiveMonsters;
}

}  // namespace pd
