// What each bonus kind does: at once when the farmer picks it up, and when it arrives at its
// place in the heads-up display. The timed kinds last longer the easier the game.
#include <algorithm>

#include "app/game_globals.h"
#include "app/random.h"
#include "level/game_level.h"
#include "level/hud_layout.h"
#include "objects/actor.h"
#include "objects/bonus_bird.h"
#include "objects/enemy.h"
#include "objects/sprite_engine.h"

namespace pd {
namespace {

enum TBonusKind : int {
  bkPoints = 1,
  bkHeart = 2,
  bkLife = 3,
  bkLongShots = 6,
  bkFastPlayer = 11,
  bkSlowMonsters = 12,
  bkStunAll = 13,
  bkNoFire = 14,
};

constexpr float FlightTime = 60;  // a collected bonus has this long to reach the display
constexpr TPoint2 HeartsPoint{36, 36};  // the first heart's middle
constexpr int PointsBase = 1000, PointsStep = 1000, PointsSteps = 4;  // 1000 to 4000
constexpr float HeartBonus = 0.00001f;
// Seconds a timed bonus adds: base + step x (2 - difficulty), so 50 / 40 / 30 for long shots
// and 20 / 15 / 10 for the others.
constexpr float LongShotsBase = 30, LongShotsStep = 10, TimedBase = 10, TimedStep = 5;

float TimedSeconds(float base, float step) { return base + step * float(2 - DifficultyIndex()); }

// The middle of the frame w x h lies on `p`.
TPoint2 CenteredOn(TPoint2 p, int w, int h) { return {p.X - float(w) / 2, p.Y - float(h) / 2}; }

}  // namespace

float TGameLevel::PlayerHealth() const { return Actor ? Actor->Health : 0; }

void TGameLevel::SendBird(int bonusKind) { Engine.Create<TBonusBird>(bonusKind, this); }

TBonusFlight TGameLevel::CollectBonus(int kind, TActor& by, TPoint2 at, int w, int h) {
  TBonusFlight flight{at, FlightTime};
  switch (kind) {
    case bkPoints: flight.Target = CenteredOn(HudScorePoint, w, h); break;
    case bkHeart:
      if (by.Health > 0) by.SetHealth(std::min(by.Health + TActor::FullHealth + HeartBonus, TActor::FullHealth));
      ShowHearts = false;
      flight.Target = CenteredOn(HeartsPoint, w, h);
      break;
    case bkLife: flight.Target = CenteredOn(HudLivesPoint, w, h); break;
    case bkLongShots:
      ShowLongShots = false;
      flight.Target = {0, HudLongShotsY};
      break;
    case bkFastPlayer:
      ShowFastPlayer = false;
      flight.Target = {0, HudFastPlayerY};
      break;
    case bkSlowMonsters:
      ShowSlowMonsters = false;
      flight.Target = {0, HudSlowMonstersY};
      break;
    case bkNoFire:
      ShowNoFire = false;
      flight.Target = {0, HudNoFireY};
      break;
    case bkStunAll:
      // Every monster in sight, fading in or not. A dying one stays dying: a stun would bring
      // it back to life.
      for (int i = 0; i < Engine.Count(); ++i) {
        auto* monster = dynamic_cast<TEnemy*>(Engine.Sprite(i));
        if (monster && monster->Visible && !monster->Killed && monster->State != Dying) monster->Stun();
      }
      flight.TimeLeft = 0;
      break;
    default: flight.TimeLeft = 0; break;
  }
  return flight;
}

void TGameLevel::ApplyBonus(int kind) {
  switch (kind) {
    case bkPoints: AddScore(PointsBase + PointsStep * Random(PointsSteps)); break;
    case bkHeart: ShowHearts = true; break;
    case bkLife: AddLives(1); break;
    case bkLongShots:
      LongShotsTime += TimedSeconds(LongShotsBase, LongShotsStep);
      ShowLongShots = true;
      break;
    case bkFastPlayer:
      FastPlayerTime += TimedSeconds(TimedBase, TimedStep);
      ShowFastPlayer = true;
      break;
    case bkSlowMonsters:
      SlowMonstersTime += TimedSeconds(TimedBase, TimedStep);
      ShowSlowMonsters = true;
      break;
    case bkNoFire:
      NoFireTime += TimedSeconds(TimedBase, TimedStep);
      ShowNoFire = true;
      break;
    default: break;
  }
}

}  // namespace pd
