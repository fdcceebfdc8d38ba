#include <gtest/gtest.h>

#include <climits>

#include "objects/monster_fixture.h"
#include "particles/particle_manager.h"
#include "particles/particle_test_util.h"

namespace pd {
namespace {

using test::TMonsterWorld;

int CountShots(const TMonsterWorld& w, int targets) {
  int n = 0;
  for (int i = 0; i < w.Engine.Count(); ++i)
    if (auto* s = dynamic_cast<TCartridge*>(w.Engine.Sprite(i)); s && s->Targets == targets) ++n;
  return n;
}

TEST(Monster, SetUpFromAMapEntry) {
  TMonsterWorld w;
  Game.Difficulty = 2;
  TActionEnemy& m = w.Place(3 | KindByteChase | KindByteAlways, 500, -1, {{520, 300}, {600, 300}});
  EXPECT_EQ(m.Name, "e3");
  EXPECT_EQ(m.MonsterKind, 3);
  EXPECT_EQ(m.AttackType, AttackShot);
  EXPECT_EQ(m.Behaviour, ChasePlayer | AlwaysAttack | AttackPlayer | TurnToAttack | RangeLimited);
  EXPECT_EQ(m.MuzzleX, 24);
  EXPECT_EQ(m.MuzzleY, 34);  // (0 + 48) / 2 + 10
  EXPECT_EQ(m.State, WalkLeft);
  EXPECT_TRUE(m.Mirror);
  EXPECT_EQ(m.PathIndex, 1);  // backward from its last waypoint
  EXPECT_GE(m.MonsterSpeed, 90);
  EXPECT_LT(m.MonsterSpeed, 120);
  EXPECT_FLOAT_EQ(m.Health, 1.0f);
  EXPECT_TRUE(m.Visible);
  EXPECT_EQ(Game.ActiveMonsters, 1);
  EXPECT_EQ(w.MonsterLinks.MonsterCount, 1);
}

// A map's step comes from outside: any step, however large or negative, stays on the path.
TEST(Monster, WaypointIndexWrapsWhateverTheStep) {
  struct Case {
    int I, Step, N, Want;
  };
  for (const Case c : {Case{0, -3, 2, 1}, Case{1, -3, 2, 0}, Case{1, 1, 2, 0}, Case{0, INT_MIN, 2, 0},
                       Case{1, INT_MAX, 2, 0}, Case{2, -1, 3, 1}, Case{0, 5, 1, 0}})
    EXPECT_EQ(TEnemy::WrapIndex(c.I, c.Step, c.N), c.Want) << c.I << " " << c.Step << " " << c.N;

  TMonsterWorld w;
  TActionEnemy& m = w.Place(1, 500, -3, {{480, 358}, {620, 358}});
  for (int i = 0; i < 800; ++i) {
    w.Tick();
    ASSERT_GE(m.PathIndex, 0);
    ASSERT_LT(m.PathIndex, 2);
  }
  EXPECT_GT(m.X, 420);  // it patrols between the two
  EXPECT_LT(m.X, 680);
}

TEST(Monster, PatrolsBackAndForthBetweenItsWaypoints) {
  TMonsterWorld w;
  w.Actor->SetX(40);
  TActionEnemy& m = w.Place(2, 500, 1, {{450, 354}, {650, 354}});
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 600; ++i) {
    w.Tick();
    lo = std::min(lo, m.X);
    hi = std::max(hi, m.X);
  }
  // A waypoint counts as reached 20 px away: there it turns toward the next one.
  EXPECT_NEAR(lo, 470, 3);
  EXPECT_NEAR(hi, 630, 3);
}

// Kind 3 turns to shoot at a farmer behind it; kind 5 does not turn.
TEST(Monster, TomatoTurnsToShootAndThePeaPodDoesNot) {
  for (int kind : {3, 5}) {
    TMonsterWorld w;
    w.Hold(TPlayLinks::ActionLeft, false);
    const float farmerMiddle = float(w.Actor->CollideRect.Left + w.Actor->CollideRect.Right) / 2;
    TActionEnemy& m = w.Place(kind, farmerMiddle + 150 - float(test::MonsterArt[kind].Width) / 2, 1);
    ASSERT_FALSE(m.Mirror);  // facing away from him
    w.Run(0.6f);
    if (kind == 3) {
      EXPECT_TRUE(m.Mirror) << "turned toward the farmer";
      EXPECT_EQ(w.MonsterLinks.Count("pop"), 1);
      EXPECT_EQ(CountShots(w, TCartridge::TargetPlayer), 1);
      w.Run(3.0f);  // at most one shot in 4 s
      EXPECT_EQ(w.MonsterLinks.Count("pop"), 1);
    } else {
      EXPECT_FALSE(m.Mirror);
      EXPECT_EQ(w.MonsterLinks.Count("pop"), 0);
    }
  }
}

// Standing in the chili's flame costs 0.6 health a second, unless he is invulnerable; the
// burn stops when the flame does.
TEST(Monster, FlameBurnsForAsLongAsItIsBreathed) {
  for (bool invulnerable : {false, true}) {
    TMonsterWorld w;
    TActionEnemy& m = w.Place(6, w.Actor->X + 90, -1);
    for (int i = 0; i < 200 && !m.AttackStarted; ++i) w.Tick();
    ASSERT_TRUE(m.AttackStarted);
    ASSERT_EQ(m.State, Attacking);
    if (invulnerable) w.Actor->InvulnTime = 100;
    const float before = w.Actor->Health;
    w.Run(1.0f);
    EXPECT_TRUE(m.AttackStarted);
    EXPECT_NEAR(before - w.Actor->Health, invulnerable ? 0.0f : 0.6f, 0.02f);
    // Out of reach: the flame goes out and burns no more.
    w.Actor->SpawnX = 700;
    w.Actor->Respawn();
    w.Run(0.5f);
    EXPECT_FALSE(m.AttackStarted);
    const float after = w.Actor->Health;
    w.Run(1.0f);
    EXPECT_FLOAT_EQ(w.Actor->Health, after);
  }
}

TEST(Monster, TwoMonstersWalkingTheSameWaySplit) {
  TMonsterWorld w;
  w.Actor->SetX(40);
  TActionEnemy& slow = w.Place(1, 420, 1);
  TActionEnemy& fast = w.Place(2, 360, 1);
  for (int i = 0; i < 200 && fast.State == WalkRight; ++i) w.Tick();
  EXPECT_EQ(fast.State, WalkLeft);  // the left one turns left
  EXPECT_EQ(slow.State, WalkRight);
}

// A shot stuns: the monster neither walks nor attacks, and walks on the old way afterwards.
TEST(Monster, StunnedMonsterStandsStillThenWalksOn) {
  TMonsterWorld w;
  w.Actor->SetX(40);
  TActionEnemy& m = w.Place(3, 500, -1);
  w.Run(0.1f);
  m.Stun();
  EXPECT_EQ(m.State, StunnedLeft);
  EXPECT_EQ(m.ImageName, "e3_alarm");
  const float x = m.X;
  w.Run(7.5f);
  EXPECT_FLOAT_EQ(m.X, x);
  EXPECT_EQ(w.MonsterLinks.Count("pop"), 0);
  w.Run(1.0f);
  EXPECT_EQ(m.State, WalkLeft);
  EXPECT_LT(m.X, x);
}

// A monster fading in cannot be shot, but the stun-all bonus stuns it and then it can be
// stomped.
TEST(Monster, FadingMonsterCanBeStunnedAndStomped) {
  TMonsterWorld w;
  TActionEnemy& m = w.Place(2, 320, 1);
  w.Run(0.1f);
  m.AppearTime = 4;
  StunAllMonsters(w.Engine);
  EXPECT_TRUE(m.Stunned());
  w.Actor->SpawnX = m.X;
  w.Actor->SpawnY = m.Y - 120;
  w.Actor->Respawn();
  w.Run(1.0f);
  EXPECT_EQ(w.MonsterLinks.MonsterCount, 0);  // stomped (and freed since)
  EXPECT_EQ(w.Links.Score, 200);
  EXPECT_EQ(w.Links.Count("monster_dead"), 1);
  EXPECT_EQ(w.MonsterLinks.Completions, 1);
  EXPECT_EQ(w.Actor->State, Front);
}

// Killed twice (stomped, then cleared with the level): counted once.
TEST(Monster, KillingTwiceCountsOnce) {
  TMonsterWorld w;
  TActionEnemy& a = w.Place(1, 500, 1);
  w.Place(1, 600, 1);
  ASSERT_EQ(w.MonsterLinks.MonsterCount, 2);
  a.SetHealth(-1);
  a.Kill();
  a.SetHealth(-1);
  EXPECT_EQ(w.MonsterLinks.MonsterCount, 1);
  EXPECT_EQ(Game.ActiveMonsters, 1);
  EXPECT_EQ(w.MonsterLinks.Completions, 0);
}

// Falling below the field or walking off its side: gone without a trace, and counted, so the
// level can still be won.
TEST(Monster, LeavingTheFieldCountsAsGone) {
  struct Case {
    float X, Y;
  };
  for (const Case c : {Case{900, 0}, Case{-80, 0}, Case{500, 900}}) {
    TMonsterWorld w;
    TActionEnemy& m = w.Place(1, 500, 1);
    m.SetX(c.X);
    if (c.Y > 0) m.SetY(c.Y);
    w.Tick();
    EXPECT_TRUE(m.Killed) << c.X << "," << c.Y;
    EXPECT_EQ(w.MonsterLinks.MonsterCount, 0);
    EXPECT_EQ(w.MonsterLinks.Completions, 1);
    EXPECT_EQ(w.Links.Score, 0);
  }
}

// The last monster leaving the field while the farmer dies: the level is complete, but he is
// left dying (he must not turn to face the viewer), and the lost life still comes.
TEST(Monster, TheLastMonsterGoneLeavesADyingFarmerDying) {
  struct Case {
    float X, Y;
  };
  for (const Case c : {Case{900, 0}, Case{500, 900}}) {
    TMonsterWorld w;
    TActionEnemy& m = w.Place(1, 500, 1);
    w.Actor->SetHealth(-1);
    ASSERT_EQ(w.Actor->State, Dying);
    m.SetX(c.X);
    if (c.Y > 0) m.SetY(c.Y);
    w.Tick();
    ASSERT_TRUE(m.Killed);
    EXPECT_EQ(w.MonsterLinks.Completions, 1);
    EXPECT_EQ(w.Actor->State, Dying) << c.X << "," << c.Y;
    w.Run(2.0f);  // the dying animation
    EXPECT_GE(w.Links.LivesLost, 1) << c.X << "," << c.Y;
  }
}

// A monster killed while it breathes fire: the flame goes out with its particles, in the
// particle manager the level draws from.
TEST(Monster, AKilledMonstersFlameGoesOutWithItsParticles) {
  TMonsterWorld w;
  Game.ParticleManager = std::make_unique<TXParticleManager>();
  TXParticleManager& particles = *Game.ParticleManager;
  for (const char* name : {"e6_fire_l.pss", "e6_fire_r.pss"}) particles.AddTemplate(test::StillRecord(), name);
  TActionEnemy& m = w.Place(6, w.Actor->X + 90, -1);
  for (int i = 0; i < 200 && !m.AttackStarted; ++i) {
    w.Tick();
    particles.UpdateAll(TMonsterWorld::Dt);
  }
  ASSERT_TRUE(m.AttackStarted);
  for (int i = 0; i < 50; ++i) {
    w.Tick();
    particles.UpdateAll(TMonsterWorld::Dt);
  }
  const TParticleHandle flame = m.FlameEffect;
  ASSERT_TRUE(flame.Get());
  ASSERT_GT(flame.Get()->Count(), 0);
  m.SetHealth(-1);
  EXPECT_FALSE(m.FlameEffect.Alive());
  ASSERT_TRUE(flame.Get());  // freed at the manager's next update
  EXPECT_EQ(flame.Get()->Count(), 0);
  particles.UpdateAll(TMonsterWorld::Dt);
  EXPECT_FALSE(flame.Alive());
  Game.ParticleManager.reset();
}

// A waypoint above, with a plank 32..74 px over the feet reaching past them: it jumps up.
TEST(Monster, JumpsToAHigherWaypointOnlyWithAPlatformInReach) {
  for (float plankY : {340.0f, 300.0f}) {  // 62 px above the feet, then 102
    TMonsterWorld w;
    w.Actor->SetX(40);
    w.AddTile(tkPlatform, 560, plankY, 128, 16);
    TActionEnemy& m = w.Place(2, 500, 1, {{600, 358}, {600, int(plankY) + 2 - 48}});
    w.Run(2.0f);
    if (plankY == 340) EXPECT_NEAR(m.Y + float(m.BoxBottom), plankY + 2, 1) << "on the plank";
    else EXPECT_NEAR(m.Y + float(m.BoxBottom), TMonsterWorld::FloorY + 2, 1) << "stays below";
  }
}

}  // namespace
}  // namespace pd
