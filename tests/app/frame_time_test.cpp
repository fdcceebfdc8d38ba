/*
 * Checks how the frame loop turns the host's millisecond clock into FrameTime: zero on the first
 * frame, capped at 0.1 s, unsigned across wraparound, restarted on activation, and seen by the
 * update one frame late.
 */
#include "app/form_fixture.h"

namespace pd::test {
namespace {

class FrameTimeTest : public FormTest {};

TEST_F(FrameTimeTest, FirstFrameIsZeroThenMeasuresTicks) {
  Form->EnterState(MainMenu);
  ASSERT_EQ(Game.LastTick, 0u);
  Tick(40);
  EXPECT_EQ(Form->FrameTime, 0.0f);
  EXPECT_EQ(Game.LastTick, Host.Now);
  Tick(16);
  EXPECT_FLOAT_EQ(Form->FrameTime, 0.016f);
}

TEST_F(FrameTimeTest, StallIsCappedAtOneTenth) {
  Form->EnterState(MainMenu);
  Tick();
  Tick(2000);
  EXPECT_FLOAT_EQ(Form->FrameTime, 0.1f);
  Tick(5);
  EXPECT_FLOAT_EQ(Form->FrameTime, 0.005f);
}

TEST_F(FrameTimeTest, TickCountWrapsAsUnsigned) {
  Form->EnterState(MainMenu);
  // From 0xFFFFFFF0 to 0x10 the unsigned difference is 0x20, which is 32 ms, so the frame takes
  // 0.032 s rather than a negative time.
  Game.LastTick = 0xFFFFFFF0u;
  Host.Now = 0x10;
  Form->TimerTimer();
  EXPECT_FLOAT_EQ(Form->FrameTime, 0.032f);
}

TEST_F(FrameTimeTest, ActivationRestartsTheClockWithoutAJump) {
  Form->EnterState(MainMenu);
  Tick();
  Form->AppActivate(false);
  EXPECT_FALSE(Form->Timer.Enabled);
  // A minute away is not counted: activation restarts the clock, so the next tick measures only
  // its own 7 ms.
  Host.Now += 60000;
  Form->AppActivate(true);
  EXPECT_TRUE(Form->Timer.Enabled);
  Tick(7);
  EXPECT_FLOAT_EQ(Form->FrameTime, 0.007f);
}

TEST_F(FrameTimeTest, UpdateSeesThePreviousFramesTime) {
  // The update routine runs before its own frame is measured.
  Form->EnterState(LevelCaption);
  Tick();
  Tick(50);
  EXPECT_FLOAT_EQ(Form->StateTime, 0.0f);  // advanced by the first frame's 0
  Tick(50);
  EXPECT_FLOAT_EQ(Form->StateTime, 0.05f);
}

}  // namespace
}  // namespace pd::test
