/*
 * Tests how TAnimatedSprite advances its fractional FramePos under each play mode. It checks
 * one-shot and looping play forward, backward and ping-pong, freezing when inactive or not
 * animating, and that repeating SetAnimation keeps the position.
 */
#include <gtest/gtest.h>

#include "objects/animated_sprite.h"
#include "objects/world_fixture.h"

namespace pd {
namespace {

TEST(Animation, OneShotForwardEndsOnItsLastFrame) {
  test::TWorld w;
  auto& s = w.Engine.Create<TAnimatedSprite>();
  s.SetAnimation("Spring1", 0, 6, 9.0f, false, false, true, pmForward);
  // Six frames at 9 fps need about 0.67 s, so one second ends it on frame 5 with EndReached set.
  for (int i = 0; i < 100; ++i) s.Advance(0.01f);
  EXPECT_FALSE(s.Animating);
  EXPECT_EQ(s.Frame, 5);
  EXPECT_EQ(s.FramePos, float(s.FrameCount - 1));
  EXPECT_TRUE(s.EndReached);
}

TEST(Animation, LoopingForwardWrapsToTheFirstFrame) {
  test::TWorld w;
  auto& s = w.Engine.Create<TAnimatedSprite>();
  s.SetAnimation("x", 2, 4, 8.0f, true, false, true, pmForward);
  s.FramePos = 2;
  struct TStep { float Dt; int Frame; };
  // kept: exactly at the end the position shows one frame past the last before it wraps
  const TStep steps[] = {{0.125f, 3}, {0.25f, 5}, {0.125f, 6}, {0.0625f, 2}};
  for (const TStep& step : steps) {
    s.Advance(step.Dt);
    EXPECT_EQ(s.Frame, step.Frame) << "after " << step.Dt;
  }
  EXPECT_TRUE(s.Animating);
}

TEST(Animation, BackwardLoopsToTheLastFrameOrStopsOnTheFirst) {
  test::TWorld w;
  auto& s = w.Engine.Create<TAnimatedSprite>();
  s.SetAnimation("x", 0, 4, 8.0f, true, false, true, pmBackward);
  s.FramePos = 0.5f;
  s.Advance(0.125f);
  // Going below zero while looping lands exactly on the last frame, 3.0, rather than carrying the
  // half-frame remainder.
  EXPECT_EQ(s.FramePos, 3.0f);
  EXPECT_EQ(s.Frame, 3);
  s.Looping = false;
  // 0.3125 s at 8 fps is 2.5 frames, so 3 becomes 0.5 and shows frame 0. The next step would go
  // below zero, so it clamps at 0 and stops.
  s.Advance(0.3125f);
  EXPECT_EQ(s.Frame, 0);
  s.Advance(0.125f);
  EXPECT_EQ(s.FramePos, 0.0f);
  EXPECT_FALSE(s.Animating);
}

TEST(Animation, LoopingPingPongTurnsAtBothEnds) {
  test::TWorld w;
  auto& s = w.Engine.Create<TAnimatedSprite>();
  s.SetAnimation("x", 0, 3, 4.0f, true, false, true, pmPingPong);
  int highest = 0, turns = 0;
  float rate = s.FrameRate;
  for (int i = 0; i < 200; ++i) {
    s.Advance(0.01f);
    highest = std::max(highest, s.Frame);
    // The direction shows in the sign of FrameRate. It flips at least twice in 2 s while the frame
    // stays within 0..2.
    if ((s.FrameRate > 0) != (rate > 0)) ++turns;
    rate = s.FrameRate;
    EXPECT_GE(s.Frame, 0);
    EXPECT_LE(s.Frame, 2);
  }
  EXPECT_EQ(highest, 2);
  EXPECT_GE(turns, 2);
  EXPECT_TRUE(s.Animating);
}

TEST(Animation, OneShotPingPongStopsAfterGoingOutAndBack) {
  test::TWorld w;
  auto& s = w.Engine.Create<TAnimatedSprite>();
  s.SetAnimation("x", 0, 3, 10.0f, false, false, true, pmPingPong);
  int ticks = 0;
  while (s.Animating && ticks < 1000) {
    s.Advance(0.01f);
    ++ticks;
  }
  EXPECT_FALSE(s.Animating);
  // Three frames at 10 fps out and back take roughly 0.6 s, which is 50 to 80 ticks of 0.01 s.
  EXPECT_LT(ticks, 80);  // out past frame 3 and back to 0: about 0.6 s
  EXPECT_GT(ticks, 50);
}

TEST(Animation, NothingMovesWhileInactiveOrNotAnimating) {
  test::TWorld w;
  auto& s = w.Engine.Create<TAnimatedSprite>();
  s.SetAnimation("x", 0, 4, 10.0f, true, false, true, pmForward);
  s.Active = false;
  s.Advance(0.2f);
  EXPECT_EQ(s.FramePos, 0.0f);
  s.Active = true;
  s.Animating = false;
  s.Advance(0.2f);
  EXPECT_EQ(s.FramePos, 0.0f);
}

TEST(Animation, SetAnimationKeepsThePosition) {
  test::TWorld w;
  auto& s = w.Engine.Create<TAnimatedSprite>();
  for (int i = 0; i < 3; ++i) {
    s.SetAnimation("walk", 0, 8, 10.0f, true, true, true, pmForward);
    s.Advance(0.1f);
  }
  // Each 0.1 s at 10 fps adds one frame. Frame 3 after three calls shows that SetAnimation did not
  // reset the position to 0.
  EXPECT_EQ(s.Frame, 3);
  EXPECT_TRUE(s.Mirror);
  EXPECT_EQ(s.ImageName, "walk");
}

}  // namespace
}  // namespace pd
