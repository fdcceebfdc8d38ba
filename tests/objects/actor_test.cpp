/*
 * Tests the farmer in TFarmerWorld by holding actions and running ticks, then reading his fields,
 * counting sprites in the engine and checking what the links recorded: sounds, score and lives
 * lost. The cases cover landing, walking and turning, fire cadence and the muzzle, idling, falling
 * off, monster contact, bumping tiles, eating fruit, and his behaviour outside play.
 */
#include <gtest/gtest.h>

#include "app/random.h"
#include "objects/farmer_fixture.h"
#include "objects/green_apple.h"
#include "objects/particle_sprite.h"

namespace pd {
namespace {

using test::TFarmerWorld;
using A = TPlayLinks;

TEST(Farmer, LandsOnTheFloorStandingWithHisLegs) {
  TFarmerWorld w;
  TActor& a = *w.Actor;
  EXPECT_EQ(a.JumpPhase, Grounded);
  EXPECT_EQ(a.ImageName, "actor_walk_ur");
  EXPECT_FLOAT_EQ(a.Y + float(a.BoxBottom), TFarmerWorld::FloorY + 2);  // feet 2 px into the floor
  EXPECT_EQ(a.BoxBottom, 61);
  ASSERT_NE(a.Legs, nullptr);
  EXPECT_TRUE(a.Legs->Visible);
  EXPECT_FLOAT_EQ(a.Legs->Y, a.Y + 40);
  EXPECT_EQ(a.Legs->Z(), a.Z() - 1);  // just behind the body
  EXPECT_FLOAT_EQ(a.Health, TActor::FullHealth);
}

TEST(Farmer, WalksBothWaysAndTurningKeepsTheFeetInPlace) {
  TFarmerWorld w;
  TActor& a = *w.Actor;
  const float x0 = a.X;
  w.Hold(A::ActionRight);
  w.Run(1.0f);
  // One second to the right moves him about 180 px, so he walks at roughly 180 px/s.
  EXPECT_NEAR(a.X - x0, 180, 2);
  // The feet midpoint is taken before the turn. After a tiny tick facing left, X must have shifted
  // so that this world point stays put, even though the foot box changes with his facing.
  const float feet = a.X + (a.FootLeft + a.FootRight) / 2;
  w.Hold(A::ActionRight, false);
  w.Hold(A::ActionLeft);
  w.Tick(0.0001f);
  EXPECT_EQ(a.State, WalkLeft);
  EXPECT_EQ(a.ImageName, "actor_walk_ul");
  EXPECT_NEAR(a.X + (a.FootLeft + a.FootRight) / 2, feet, 0.1f);
  EXPECT_EQ(a.BoxLeft, 15);  // the blaster is outside the body box
  w.Hold(A::ActionRight);  // both keys: he walks left
  w.Run(0.5f);
  EXPECT_EQ(a.State, WalkLeft);
}

TEST(Farmer, FireCadenceByIntervalAndNoFire) {
  struct TCase { float Interval, NoFire; int Shots; };
  // One second of holding fire: easy and medium 0.3 s, hard 0.6 s, the no-fire bonus.
  const TCase cases[] = {{0.3f, 0, 4}, {0.6f, 0, 2}, {0.3f, 5, 0}};
  for (const TCase& c : cases) {
    TFarmerWorld w;
    Game.FireInterval = c.Interval;
    w.Links.NoFire = c.NoFire;
    w.Hold(A::ActionFire);
    w.Run(1.0f);
    // At a 0.3 s interval, one second gives shots at 0, 0.3, 0.6 and 0.9, which is 4. At 0.6 s it
    // gives 0 and 0.6, which is 2. A running no-fire time suppresses every shot.
    EXPECT_EQ(w.Links.Count("shot"), c.Shots) << c.Interval << " " << c.NoFire;
  }
}

TEST(Farmer, TheMuzzleFollowsTheFacingInEveryPose) {
  TFarmerWorld w;
  TActor& a = *w.Actor;
  w.Hold(A::ActionFire);
  w.Tick();
  w.Hold(A::ActionFire, false);
  w.Run(1.0f);  // the shot pose plays out; he stands facing right
  ASSERT_EQ(a.ImageName, "actor_walk_ur");
  w.Hold(A::ActionLeft);
  w.Hold(A::ActionFire);
  w.Tick();
  // Keeps the last live cartridge in the engine, which is the shot just fired to the left.
  TCartridge* shot = nullptr;
  for (int i = 0; i < w.Engine.Count(); ++i)
    if (auto* s = dynamic_cast<TCartridge*>(w.Engine.Sprite(i)); s && !s->Killed) shot = s;
  ASSERT_NE(shot, nullptr);
  EXPECT_LT(shot->VelX, 0);
  EXPECT_TRUE(shot->Mirror);
  EXPECT_LE(shot->X, a.X + 16);  // from the blaster on his left, not from behind his back
  EXPECT_FLOAT_EQ(shot->Y, a.Y + 45);
}

TEST(Farmer, IdlesAfterTenSecondsAndAnyActionResetsTheCount) {
  const A::TAction actions[] = {A::ActionRight, A::ActionJump, A::ActionFire};
  for (A::TAction action : actions) {
    TFarmerWorld w;
    TActor& a = *w.Actor;
    // Six seconds idle, then an action for 0.05 s, then six more seconds: only about 6 s have
    // passed since the action, so he is not idle. After 5 more, about 11 s have passed, which is
    // over 10, and the idle pose shows. Each action resets the count in its own world.
    w.Run(6.0f);
    w.Hold(action);
    w.Run(0.05f);
    w.Hold(action, false);
    w.Run(6.0f);
    EXPECT_NE(a.ImageName, "actor_idle_r") << action;
    w.Run(5.0f);
    EXPECT_EQ(a.ImageName, "actor_idle_r") << action;
  }
}

TEST(Farmer, IdlesAtExactlyTenSeconds) {
  TFarmerWorld w;
  TActor& a = *w.Actor;
  a.IdleTime = 9.75f;
  w.Tick(0.25f);  // the timer reaches 10.0 exactly and stops there
  EXPECT_FLOAT_EQ(a.IdleTime, 10.0f);
  EXPECT_EQ(a.ImageName, "actor_idle_r");
  // The idle pose hides the legs sprite.
  EXPECT_FALSE(a.Legs->Visible);
}

TEST(Farmer, FallingBelowTheLineLosesALifeWithoutDying) {
  TFarmerWorld w;
  TActor& a = *w.Actor;
  w.Floor->Kill();
  // The loop stops once he passes FallLine, or after 1000 ticks. The fall costs a life through the
  // links, but he is neither dying nor hurt.
  for (int i = 0; i < 1000 && a.Y <= TActor::FallLine; ++i) w.Tick();
  EXPECT_EQ(w.Links.LivesLost, 1);
  EXPECT_NE(a.State, Dying);
  EXPECT_FLOAT_EQ(a.Health, TActor::FullHealth);
}

TEST(Farmer, TwoTouchesWithinTwoSecondsCostOneHitAndHeBlinks) {
  TFarmerWorld w;
  TActor& a = *w.Actor;
  // The monster's top is FloorY + 2 - 48, so a 48 px monster stands on the floor, overlapping him
  // 20 px to his right.
  w.AddMonster(a.X + 20, TFarmerWorld::FloorY + 2 - 48);
  w.Tick();
  EXPECT_FLOAT_EQ(a.Health, TActor::FullHealth - TActor::TouchDamage);
  EXPECT_FLOAT_EQ(a.InvulnTime, 2.0f);
  bool hidden = false, shown = false;
  for (int i = 0; i < 195; ++i) {
    w.Tick();
    (a.Visible ? shown : hidden) = true;
    ASSERT_EQ(a.Legs->Visible, a.Visible);
  }
  EXPECT_TRUE(hidden && shown);
  EXPECT_FLOAT_EQ(a.Health, TActor::FullHealth - TActor::TouchDamage);
  w.Run(0.1f);  // the second hit kills him
  EXPECT_EQ(a.State, Dying);
  EXPECT_EQ(a.ImageName, "actor_dead_r");
  EXPECT_TRUE(a.Visible);
  EXPECT_EQ(w.Links.Count("dead"), 1);
  EXPECT_EQ(w.Links.LivesLost, 0);
  w.Run(1.2f);  // 8 frames at 7 per second
  // The life is lost only once the death animation ends, and health is then restored to full.
  EXPECT_GE(w.Links.LivesLost, 1);
  EXPECT_FLOAT_EQ(a.Health, TActor::FullHealth);
}

// Monster 40x48 standing on the floor beside or under him, or overhead (its lowest 8 px in his
// head); he starts in the given phase with his feet at the given height.
TEST(Farmer, ContactTable) {
  // Feet is the height his feet start at. Overhead puts the monster 40 px above his top instead of
  // on the floor.
  struct TCase {
    const char* What;
    bool Stunned;
    uint8_t Phase;
    float Feet;
    bool Hurt, Stomp;
    bool Overhead = false;
  };
  const float top = TFarmerWorld::FloorY + 2 - 48;  // the monster's top, 354
  // From this table, a stunned monster never hurts him. Falling onto a stunned monster from above
  // stomps it. One that is not stunned hurts him from the side or from above his head, but not
  // when he lands on it.
  const TCase cases[] = {
      {"falls onto a stunned one from above", true, Falling, top - 2, false, true},
      {"falls onto one not stunned", false, Falling, top - 2, false, false},
      {"falls against its side", false, Falling, top + 30, true, false},
      {"falls against a stunned one's side", true, Falling, top + 30, false, false},
      {"stands beside one not stunned", false, Grounded, TFarmerWorld::FloorY + 2, true, false},
      {"stands beside a stunned one", true, Grounded, TFarmerWorld::FloorY + 2, false, false},
      {"jumps up into one not stunned", false, Rising, TFarmerWorld::FloorY + 2, true, false, true},
      {"jumps up into a stunned one", true, Rising, TFarmerWorld::FloorY + 2, false, false, true},
  };
  for (const TCase& c : cases) {
    TFarmerWorld w;
    TActor& a = *w.Actor;
    // Places his feet at c.Feet by subtracting the body box bottom from that height.
    a.SetY(c.Feet - float(a.BoxBottom));
    TEnemy& m = w.AddMonster(a.X + 10, c.Overhead ? a.Y - 40 : top);
    if (c.Stunned) m.StunTime = 3;
    // The airborne cases drop the ground and start him falling down at 280 px/s or rising at 300
    // px/s.
    if (c.Phase != Grounded) {
      a.Ground = nullptr;
      a.SetJumpPhase(c.Phase);
      a.VelY = c.Phase == Falling ? 280 : -300;
    }
    w.Tick();
    EXPECT_EQ(a.Health < TActor::FullHealth, c.Hurt) << c.What;
    EXPECT_EQ(m.State == Dying, c.Stomp) << c.What;
    // A stomp scores 100 and plays one monster_dead sound. Every other case leaves both at zero.
    EXPECT_EQ(w.Links.Score, c.Stomp ? 100 : 0) << c.What;
    EXPECT_EQ(w.Links.Count("monster_dead"), c.Stomp ? 1 : 0) << c.What;
    if (c.Stomp) {
      w.Tick();
      EXPECT_EQ(a.JumpPhase, Rising) << c.What;  // he bounces off
      EXPECT_LT(a.VelY, 0);
    }
  }
}

TEST(Farmer, AFadingMonsterIsHarmless) {
  TFarmerWorld w;
  TEnemy& m = w.AddMonster(w.Actor->X + 10, TFarmerWorld::FloorY + 2 - 48);
  // A monster whose AppearTime is still running is fading in, and touching it does no damage.
  m.AppearTime = 1;
  w.Tick();
  EXPECT_FLOAT_EQ(w.Actor->Health, TActor::FullHealth);
}

// The draws of a crate break after the burst's 35: the next one decides the fruit.
uint32_t SeedWithFruitDraw(bool above) {
  // Tries seeds from 1 upward and returns the first whose draw after the 35 burst draws lands on
  // the requested side of 0.6.
  for (uint32_t seed = 1;; ++seed) {
    Randomize(seed);
    for (int i = 0; i < 35; ++i) Random(1);
    if ((RandomFloat() > 0.6f) == above) return seed;
  }
}

TEST(Farmer, BumpingTilesFromBelow) {
  struct TCase { int Kind; bool FruitDraw; bool Breaks; int Fruit; };
  const TCase cases[] = {{tkCrate, true, true, 1}, {tkCrate, false, true, 0}, {tkBlock, true, false, 0}};
  for (const TCase& c : cases) {
    TFarmerWorld w;
    TActor& a = *w.Actor;
    // The tile sits 60 px above his Y, directly over his head. Its bottom edge is where his head
    // must stop.
    const float bottom = float(w.AddTile(c.Kind, a.X, a.Y - 60, 32, 32).CollideRect.Bottom);
    const int tiles = w.CountOf<TTile>();
    Randomize(SeedWithFruitDraw(c.FruitDraw));
    w.Hold(A::ActionJump);
    w.Tick();
    w.Hold(A::ActionJump, false);
    float highest = a.Y;
    for (int i = 0; i < 100; ++i) {
      w.Tick();
      highest = std::min(highest, a.Y);
    }
    EXPECT_GE(highest, bottom - 4) << c.Kind;  // the head stopped there
    EXPECT_EQ(w.CountOf<TTile>(), c.Breaks ? tiles - 1 : tiles) << c.Kind;
    // A breaking crate leaves 7 particles. A plain block stops his head but neither breaks nor
    // scatters.
    EXPECT_EQ(w.CountOf<TParticleSprite>(), c.Breaks ? 7 : 0) << c.Kind;
    // A crate drops a green apple only when its fruit draw is above 0.6.
    EXPECT_EQ(w.CountOf<TGreenApple>(), c.Fruit) << c.Kind;
  }
}

TEST(Farmer, EatsGroundedFruitWithASpray) {
  TFarmerWorld w;
  TActor& a = *w.Actor;
  auto& fruit = w.Engine.Create<TGreenApple>();
  fruit.SetImageName("Fruit1");
  fruit.FruitWidth = fruit.FruitHeight = 28;
  fruit.SetX(a.X + 60);
  fruit.SetY(a.Y + 20);
  // The fruit must be collidable by rectangle. At about 180 px/s he reaches it, 60 px ahead,
  // within the half second.
  fruit.CanCollide = true;
  fruit.CollideMode = cmRectangle;
  w.Hold(A::ActionRight);
  w.Run(0.5f);
  EXPECT_EQ(w.CountOf<TGreenApple>(), 0);  // eaten (and freed)
  EXPECT_EQ(w.Links.Score, TActor::FruitPoints);
  // Eating scores FruitPoints and scatters 16 spray sprites.
  EXPECT_EQ(w.CountOf<TSpray>(), 16);
}

TEST(Farmer, KeysAreIgnoredOutsidePlayAndHealthDoesNotChange) {
  TFarmerWorld w;
  TActor& a = *w.Actor;
  Game.ScreenState = StageComplete;
  const float x0 = a.X;
  w.Hold(A::ActionRight);
  w.Hold(A::ActionFire);
  w.Hold(A::ActionJump);
  w.Run(0.5f);
  EXPECT_FLOAT_EQ(a.X, x0);
  EXPECT_EQ(a.JumpPhase, Grounded);
  EXPECT_TRUE(w.Links.Sounds.empty());
  a.SetHealth(-1);
  // Outside Playing, held keys neither move him, jump him nor fire, and SetHealth leaves his
  // health at full.
  EXPECT_FLOAT_EQ(a.Health, TActor::FullHealth);
}

TEST(Farmer, RespawnOutsidePlayRestoresFullHealth) {
  TFarmerWorld w;
  TActor& a = *w.Actor;
  a.SetHealth(-0.5f);
  ASSERT_EQ(a.State, Dying);
  Game.ScreenState = LifeLostPause;
  // Respawn during the life-lost pause restores full health, faces him right and starts him
  // falling onto the level.
  a.Respawn();
  EXPECT_FLOAT_EQ(a.Health, TActor::FullHealth);
  EXPECT_EQ(a.State, IdleRight);
  EXPECT_EQ(a.JumpPhase, Falling);
}

TEST(Farmer, FacesTheViewerWhenTheLevelIsWon) {
  TFarmerWorld w;
  w.Actor->SetState(Front);
  w.Run(0.3f);
  EXPECT_EQ(w.Actor->ImageName, "actor_front");
  EXPECT_FALSE(w.Actor->Legs->Visible);
  // The Front pose hides the legs and keeps his feet on the floor line.
  EXPECT_FLOAT_EQ(w.Actor->Y + float(w.Actor->BoxBottom), TFarmerWorld::FloorY + 2);  // neither sinks nor lifts
}

TEST(Farmer, KillTakesTheLegsAndAFreedLegsSpriteIsForgotten) {
  TFarmerWorld w;
  w.Actor->Legs->Kill();
  w.Engine.PurgeKilled();
  // Freeing the legs sprite clears his Legs pointer. Ticks after that must not touch it, and
  // killing him then removes the actor itself.
  EXPECT_EQ(w.Actor->Legs, nullptr);
  w.Run(0.1f);  // he goes on without them
  w.Actor->Kill();
  w.Engine.PurgeKilled();
  EXPECT_EQ(w.CountOf<TActor>(), 0);
}

}  // namespace
}  // namespace pd
