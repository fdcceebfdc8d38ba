/*
 * Checks the decoration sprites on a plain world: a cloud that keeps a shared counter and drifts
 * right until it dies past 900, a cursor tied to a mouse point by its hot spot, a centred menu
 * sprite, and a green apple that falls onto platforms. Sizes come from images registered with
 * AddImage before each sprite is created.
 */
#include <gtest/gtest.h>

#include "objects/cloud.h"
#include "objects/cursor.h"
#include "objects/green_apple.h"
#include "objects/menu_sprite.h"
#include "objects/world_fixture.h"

namespace pd {
namespace {

// The counter is held by reference: creation adds one, and the first kill takes it away.
TEST(Cloud, CountsItselfOnceAndDriftsOffToTheRight) {
  test::TWorld w;
  w.AddImage("cloud1", 160, 80);
  int count = 0;
  auto& cloud = w.Engine.Create<TCloud>("cloud1", count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(cloud.Z(), -100);
  EXPECT_GE(cloud.Alpha, 200);
  EXPECT_LE(cloud.Alpha, 255);
  EXPECT_GE(cloud.ScaleX, 0.7f);
  EXPECT_LT(cloud.ScaleX, 2.2f);
  EXPECT_GE(cloud.VelX, 5);
  EXPECT_LE(cloud.VelX, 34);
  // The cloud starts between its scaled width and 100 px more to the left of 0.
  EXPECT_LE(cloud.X, -160 * cloud.ScaleX);  // starts just off the left edge
  EXPECT_GT(cloud.X, -160 * cloud.ScaleX - 100);
  cloud.SetX(600);
  int ticks = 0;
  // The cap on steps keeps a cloud that never dies from hanging the test.
  while (!cloud.Killed && ticks < 100000) {
    w.Engine.MoveAll(0.1f);
    ++ticks;
  }
  EXPECT_GT(cloud.X, 900);
  // It dies on the first 0.1 s step that takes it past 900, so it overshoots by at most one step.
  EXPECT_LT(cloud.X, 900 + cloud.VelX * 0.1f + 0.01f);
  EXPECT_EQ(count, 0);
  cloud.Kill();  // killed again before it is freed: counted once
  EXPECT_EQ(count, 0);
  w.Engine.PurgeKilled();
  EXPECT_EQ(w.Engine.Count(), 0);
}

// At x -300 the cloud is still drawn, giving one recorded draw call.
TEST(Cloud, IsDrawnWhereverItDriftsWithinItsWideArea) {
  test::TWorld w;
  w.AddImage("fly", 160, 80);
  int count = 0;
  auto& cloud = w.Engine.Create<TCloud>("fly", count);
  cloud.SetX(-300);  // outside the ordinary visible area of -100
  w.Engine.PaintAll();
  EXPECT_EQ(w.Device.Recorder.Calls.size(), 1u);
}

// The position is the mouse point minus the hot spot: 100 - 13 = 87 and 50 - 3 = 47.
TEST(Cursor, FollowsTheMouseByItsHotSpotInFrontOfEverything) {
  test::TWorld w;
  w.AddImage("cursor", 32, 32);
  TPoint2 mouse{100, 50};
  auto& cursor = w.Engine.Create<TCursor>(mouse);
  cursor.SetHotSpot(13, 3);
  EXPECT_EQ(cursor.Name, "cursor");
  EXPECT_EQ(cursor.Z(), 1000);
  EXPECT_FALSE(cursor.CanCollide);
  EXPECT_FLOAT_EQ(cursor.X, 87);
  EXPECT_FLOAT_EQ(cursor.Y, 47);
  // The cursor keeps a reference to the mouse point, so changing it moves the cursor on the next
  // Advance: 300 - 13 = 287.
  mouse = {300, 400};
  cursor.Advance(0.01f);
  EXPECT_FLOAT_EQ(cursor.X, 287);
  EXPECT_FLOAT_EQ(cursor.Y, 397);
  EXPECT_FALSE(cursor.Animating);  // a single-frame cursor is not animated
}

TEST(Cursor, AnimatesWhenItsImageHasFrames) {
  test::TWorld w;
  w.AddImage("cursor", 32, 32, 4);
  TPoint2 mouse;
  auto& cursor = w.Engine.Create<TCursor>(mouse);
  EXPECT_TRUE(cursor.Animating);
  EXPECT_EQ(cursor.FrameCount, 4);
  // Sixty steps of 0.01 s make 0.6 s, which at 2 frames per second lands on frame 1.
  for (int i = 0; i < 60; ++i) cursor.Advance(0.01f);  // 2 frames per second
  EXPECT_EQ(cursor.Frame, 1);
}

// A 480x270 image centred on (400, 280) has its corner at 400 - 240 = 160 and 280 - 135 = 145.
TEST(MenuSprite, IsCentredTransparentAndStill) {
  test::TWorld w;
  w.AddImage("logo", 480, 270);
  auto& logo = w.Engine.Create<TMenuSprite>("logo", 400, 280);
  EXPECT_FLOAT_EQ(logo.X, 160);
  EXPECT_FLOAT_EQ(logo.Y, 145);
  EXPECT_EQ(logo.Z(), 500);
  EXPECT_EQ(logo.Alpha, 0);
  w.Engine.MoveAll(0.1f);
  EXPECT_FLOAT_EQ(logo.X, 160);
}

// The placed apple has no jump request, so it stays at y 100 although nothing is under it. The
// dropped one hops, passes the block at 300 and rests on the plank at 400 - 28.
TEST(GreenApple, PlacedFruitFloatsAndDroppedFruitRestsOnlyOnPlatforms) {
  test::TWorld w;
  w.AddImage("Fruit2", 28, 28);
  TTile& block = w.AddTile(4, 0, 300, 800, 32);
  TTile& plank = w.AddTile(1, 0, 400, 800, 16);
  auto make = [&](float y, bool hop) -> TGreenApple& {
    auto& f = w.Engine.Create<TGreenApple>();
    f.SetImageName("Fruit2");
    f.SetX(100);
    f.SetY(y);
    f.SetJumpPhase(Grounded);
    f.Gravity = 1150;
    f.JumpImpulse = 135;
    f.FallLimit = 280;
    f.CollideMode = cmRectangle;
    f.FruitWidth = f.FrameWidth();
    f.FruitHeight = f.FrameHeight();
    f.CanCollide = true;
    f.JumpRequest = hop;
    return f;
  };
  TGreenApple& placed = make(100, false);
  TGreenApple& dropped = make(280, true);  // hops out of a crate above the block
  // 300 steps of 0.01 s give 3 s to settle.
  for (int i = 0; i < 300; ++i) w.Engine.MoveAll(0.01f);
  EXPECT_FLOAT_EQ(placed.Y, 100);
  EXPECT_EQ(placed.JumpPhase, Grounded);
  EXPECT_EQ(dropped.JumpPhase, Grounded);
  EXPECT_FLOAT_EQ(dropped.Y, plank.Y - 28);  // fell through the block onto the plank
  (void)block;
}

}  // namespace
}  // namespace pd
