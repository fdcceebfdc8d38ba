/*
 * Checks the motion bases: clamped speed turned into velocity by heading, acceleration up to a
 * cap, the jump phases of a jumper sprite, and a particle that moves, speeds up and dies when its
 * lifetime runs out. Each test drives the sprite by calling Advance directly, not through the
 * engine loop.
 */
#include <gtest/gtest.h>

#include "objects/jumper_sprite.h"
#include "objects/particle_sprite.h"
#include "objects/world_fixture.h"

namespace pd {
namespace {

// The heading is a byte with 256 steps per turn, and y grows downward. So 64 is down, and 32 is 45
// degrees: 100 × cos 45° is about 70.7107.
TEST(PlayerSprite, SetSpeedClampsAndFollowsTheHeading) {
  test::TWorld w;
  auto& s = w.Engine.Create<TPlayerSprite>();
  s.MinSpeed = 10;
  s.MaxSpeed = 100;
  struct TCase { uint8_t Heading; float Ask, Speed, VelX, VelY; };
  const TCase cases[] = {
      {0, 150, 100, 100, 0},   // right, clamped to MaxSpeed
      {64, 5, 10, 0, 10},      // down, raised to MinSpeed
      {128, 50, 50, -50, 0},   // left
      {192, 50, 50, 0, -50},   // up
      {32, 100, 100, 70.7107f, 70.7107f},
  };
  for (const TCase& c : cases) {
    s.Heading = c.Heading;
    s.SetSpeed(c.Ask);
    EXPECT_FLOAT_EQ(s.Speed, c.Speed);
    EXPECT_NEAR(s.VelX, c.VelX, 1e-3) << int(c.Heading);
    EXPECT_NEAR(s.VelY, c.VelY, 1e-3) << int(c.Heading);
  }
}

// 300 + 500 × 1 s gives 800; the next second would give 1300 and is capped at 1000. Half a second
// then moves 1000 × 0.5 = 500 and -20 × 0.5 = -10.
TEST(PlayerSprite, AccelerateStopsAtMaxSpeedAndMovesByVelocity) {
  test::TWorld w;
  auto& s = w.Engine.Create<TPlayerSprite>();
  s.MaxSpeed = 1000;
  s.Acceleration = 500;
  s.Heading = 0;
  s.SetSpeed(300);
  s.Accelerate(1.0f);
  EXPECT_FLOAT_EQ(s.Speed, 800);
  s.Accelerate(1.0f);
  EXPECT_FLOAT_EQ(s.Speed, 1000);
  EXPECT_FLOAT_EQ(s.VelX, 1000);
  s.SetX(0);
  s.SetY(0);
  s.VelY = -20;
  s.Advance(0.5f);
  EXPECT_FLOAT_EQ(s.X, 500);
  EXPECT_FLOAT_EQ(s.Y, -10);
}

TEST(JumperSprite, JumpsStepByStep) {
  test::TWorld w;
  auto& s = w.Engine.Create<TJumperSprite>();
  s.Gravity = 1150;
  s.JumpImpulse = 450;
  s.FallLimit = 280;
  s.SetY(200);
  s.JumpRequest = true;
  const float dt = 0.01f;
  // Tick 1: the jump starts: half a tick of gravity, then the impulse, then gravity on VelY.
  s.Advance(dt);
  EXPECT_EQ(s.JumpPhase, Rising);
  EXPECT_FALSE(s.JumpRequest);
  EXPECT_NEAR(s.Y, 200 + dt * dt * 1150 * 0.5f - 450 * dt, 1e-4);
  EXPECT_NEAR(s.VelY, -450 + 1150 * dt, 1e-4);
  // Rising until the vertical speed turns positive, then Falling.
  int ticks = 1;
  while (s.JumpPhase == Rising && ticks < 1000) {
    s.Advance(dt);
    ++ticks;
  }
  EXPECT_EQ(s.JumpPhase, Falling);
  // The rise lasts about 450 / 1150 ≈ 0.39 s and climbs about 450² / (2 × 1150) ≈ 88 px.
  EXPECT_NEAR(float(ticks) * dt, 450.0f / 1150.0f, 0.02f);
  EXPECT_NEAR(200 - s.Y, 88, 2);  // the jump rises 88 px
  // The fall speed is limited.
  for (int i = 0; i < 200; ++i) s.Advance(dt);
  // The limit of 280 can be exceeded by one tick's gravity, 1150 × 0.01.
  EXPECT_LE(s.VelY, 280 + 1150 * dt);
}

TEST(JumperSprite, JumpsOnlyFromTheGroundAndOnlyOnTheNextTick) {
  test::TWorld w;
  auto& s = w.Engine.Create<TJumperSprite>();
  s.Gravity = 1150;
  s.JumpImpulse = 450;
  s.FallLimit = 280;
  s.SetJumpPhase(Falling);
  s.JumpRequest = true;
  s.Advance(0.01f);
  EXPECT_EQ(s.JumpPhase, Falling);
  EXPECT_FALSE(s.JumpRequest);  // a request while airborne is dropped
  s.SetJumpPhase(Grounded);
  EXPECT_EQ(s.VelY, 0);
  const float y = s.Y;
  s.Advance(0.01f);
  EXPECT_EQ(s.Y, y);  // grounded without a request: no gravity
}

// Only moving from Rising to Falling or from Falling to Grounded clears the vertical speed.
// Jumping up and staying in the same phase keep it.
TEST(JumperSprite, SetJumpPhaseZeroesTheVerticalSpeedOnLandingAndFalling) {
  test::TWorld w;
  auto& s = w.Engine.Create<TJumperSprite>();
  struct TCase { uint8_t From, To; bool Zeroed; };
  const TCase cases[] = {{Rising, Falling, true}, {Falling, Grounded, true}, {Grounded, Rising, false},
                         {Falling, Falling, false}};
  for (const TCase& c : cases) {
    s.JumpPhase = c.From;
    s.VelY = -100;
    s.SetJumpPhase(c.To);
    EXPECT_EQ(s.VelY == 0, c.Zeroed) << int(c.From) << "->" << int(c.To);
  }
}

// 100 × 0.1 gives 10 px, and 50 × 0.1 gives a vertical speed of 5. The 0.25 s life runs out during
// the third step, at 0.3 s.
TEST(ParticleSprite, MovesAcceleratesAndDiesWhenItsTimeIsUp) {
  test::TWorld w;
  auto& p = w.Engine.Create<TParticleSprite>();
  p.SetX(0);
  p.SetY(0);
  p.VelocityX = 100;
  p.AccelY = 50;
  p.LifeTime = 0.25;
  p.Advance(0.1f);
  EXPECT_NEAR(p.X, 10, 1e-4);
  EXPECT_NEAR(p.VelocityY, 5, 1e-6);
  EXPECT_FALSE(p.Killed);
  p.Advance(0.1f);
  p.Advance(0.1f);
  EXPECT_TRUE(p.Killed);
}

}  // namespace
}  // namespace pd
