/*
 * Tests the walking physics on tiles, starting with SurfaceY for flat tiles and ramps and the tile
 * boxes. It then checks how a TTestWalker stands, follows ramps, lands on platforms after long
 * ticks, jumps up through them, stops at walls and steps up. It also covers being thrown by
 * springs and dropping when its ground is purged. Each case builds a fresh TWorld, adds tiles by
 * kind with AddTile, places the walker (feet at Y + 48, standing 2 px into a tile top) and steps
 * Engine.MoveAll. The tile list order, newest first among equal Z, decides which tile wins and the
 * order in which contacts are reported.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "objects/world_fixture.h"

namespace pd {
namespace {

using test::TTestWalker;
using test::TWorld;

// Ten milliseconds a tick, so 100 MoveAll calls make one simulated second.
constexpr float Dt = 0.01f;

// Runs until the walker is grounded again (or gives up).
void RunUntilGrounded(TWorld& w, TTestWalker& walker, int maxTicks = 1000) {
  for (int i = 0; i < maxTicks; ++i) {
    w.Engine.MoveAll(Dt);
    // A spring landing sets JumpRequest while the walker is Grounded, so the request check stops a
    // bounce from counting as the end. After maxTicks the helper returns silently and the caller's
    // assertions decide.
    if (walker.JumpPhase == Grounded && !walker.JumpRequest) return;
  }
}

TEST(SurfaceY, FlatTilesAndRampsByKind) {
  TWorld w;
  struct TCase { int Kind; float X, Expected; };
  // A 64x32 tile at (100, 300); lift 0, so flat tiles give top + 2.
  const TCase cases[] = {
      {4, 120, 302},       {1, 100, 302},
      {6, 100, 318},       {6, 108, 314},  {6, 132, 302}, {6, 164, 302},
      {7, 132, 302},       {7, 148, 310},  {7, 164, 318},
      {8, 100, 334},       {8, 132, 318},  {8, 164, 302},
      {9, 100, 302},       {9, 132, 318},  {9, 164, 334},
      {9, 50, 302},        {9, 500, 334},  // clamped outside the tile
  };
  // Kind 6 drops 1 px for every 2 px toward its left edge (318 at x 100, 314 at x 108) and is flat
  // from the middle on; kind 7 mirrors it. Kinds 8 and 9 are full ramps falling 32 px across the
  // 64 px width. Positions outside the tile clamp to the nearest edge.
  for (const TCase& c : cases) {
    TTile& tile = w.AddTile(c.Kind, 100, 300, 64, 32);
    EXPECT_FLOAT_EQ(SurfaceY(tile, 0, c.X), c.Expected) << "kind " << c.Kind << " x " << c.X;
    // The second argument raises the result by exactly that many pixels, here a walker's 48 px
    // height.
    EXPECT_FLOAT_EQ(SurfaceY(tile, 48, c.X), c.Expected - 48);
    // Killed but never purged, so the old tiles stay in the list through the later cases.
    tile.Kill();
  }
}

TEST(TileBox, FollowsThePositionAndTheSpringsBoxIsSquare) {
  TWorld w;
  // Each edge is rounded separately: 10.5 to 10, 20.5 to 20, 42.5 to 42 and 52.5 to 52.
  TTile& block = w.AddTile(4, 10.5f, 20.5f, 32, 32);
  EXPECT_EQ(block.CollideRect, (TRect{10, 20, 42, 52}));  // each edge rounded, ties to even
  // Changing the width updates the box at once: 10 + 64 = 74.
  block.SetTileWidth(64);
  EXPECT_EQ(block.CollideRect.Right, 74);
  // The spring's box covers only its lower 23 px, starting 25 px below its Y of 352.
  TTile& spring = w.AddTile(2, 300, 352, 48, 48);
  EXPECT_EQ(spring.CollideRect, (TRect{300, 377, 348, 400}));
}

TEST(Walking, StandsStillOnAFlatBlock) {
  TWorld w;
  TTile& floor = w.AddTile(4, 0, 400, 800, 32);
  auto& walker = w.Engine.Create<TTestWalker>();
  walker.StandOn(floor, 100);
  for (int i = 0; i < 50; ++i) w.Engine.MoveAll(Dt);
  EXPECT_EQ(walker.JumpPhase, Grounded);
  EXPECT_EQ(walker.Ground, &floor);
  EXPECT_FLOAT_EQ(walker.Feet(), 402);
  // Y is 402 - 48 = 354, and the 32x48 box follows X and Y.
  EXPECT_EQ(walker.CollideRect, (TRect{100, 354, 132, 402}));
}

TEST(Walking, FollowsAHalfRampDownTwelvePixelsAtAnEighth) {
  TWorld w;
  // Kind 6 is a ramp on its left half and flat on its right. The feet middle is X + 16, between
  // FootLeft 14 and FootRight 18.
  TTile& ramp = w.AddTile(6, 100, 300, 64, 32);
  auto& walker = w.Engine.Create<TTestWalker>();
  walker.StandOn(ramp, 140);  // feet middle at 156: the flat half
  w.Engine.MoveAll(Dt);
  const float flatY = walker.Y;
  EXPECT_FLOAT_EQ(flatY, 300 - 48 + 2);
  walker.SetX(92);  // feet middle 8 px from the tile's left edge
  w.Engine.MoveAll(Dt);
  // At a feet middle of 108, SurfaceY gives 314 instead of 302, so the walker follows the ramp 12
  // px down in a single tick.
  EXPECT_FLOAT_EQ(walker.Y - flatY, 12);
  EXPECT_EQ(walker.JumpPhase, Grounded);
}

TEST(Walking, FallingFastThroughAThinPlatformStillLandsOnIt) {
  struct TCase { float FallLimit, StartFeet; };
  // A 0.1 s tick covers 28, 200 and 400 px, all far past the 16 px plank. The last case starts
  // only 1 px above the plank top at 300.
  const TCase cases[] = {{280, 290}, {2000, 290}, {4000, 299}};
  for (const TCase& c : cases) {
    TWorld w;
    TTile& plank = w.AddTile(1, 100, 300, 64, 16);
    auto& walker = w.Engine.Create<TTestWalker>();
    walker.FallLimit = c.FallLimit;
    walker.SetX(110);
    walker.SetY(c.StartFeet - 48);
    walker.SetJumpPhase(Falling);
    walker.VelY = c.FallLimit;
    w.Engine.MoveAll(0.1f);  // one long tick carries the feet far below the plank
    EXPECT_EQ(walker.JumpPhase, Grounded) << c.FallLimit;
    EXPECT_EQ(walker.Ground, &plank);
    // The feet end on the plank top plus 2, whatever the fall speed.
    EXPECT_FLOAT_EQ(walker.Feet(), 302);
  }
}

TEST(Walking, JumpsUpThroughAPlatformAndLandsOnItOnTheWayDown) {
  TWorld w;
  TTile& floor = w.AddTile(4, 0, 400, 800, 32);
  TTile& plank = w.AddTile(1, 80, 330, 64, 16);  // 70 px above the floor
  auto& walker = w.Engine.Create<TTestWalker>();
  // The feet middle at 112 lies over the plank at 80..144, so the fall after the jump meets it.
  walker.StandOn(floor, 96);
  walker.JumpRequest = true;
  w.Engine.MoveAll(Dt);
  EXPECT_EQ(walker.JumpPhase, Rising);
  bool passedPlank = false;
  // The loop ends on landing or after 2 simulated seconds.
  for (int i = 0; i < 200 && walker.JumpPhase != Grounded; ++i) {
    w.Engine.MoveAll(Dt);
    if (walker.Feet() < 330) passedPlank = true;
  }
  EXPECT_TRUE(passedPlank);
  EXPECT_EQ(walker.Ground, &plank);
  EXPECT_FLOAT_EQ(walker.Feet(), 332);
}

TEST(Walking, WallsStopWalkersFromBothSidesWhateverTheirBox) {
  struct TCase { float Speed; int BoxOffset; };
  // A 32 px wall at x 200..232; the walker's box is 32 wide and starts BoxOffset px right of X.
  const TCase cases[] = {{200, 0}, {-200, 0}, {200, 3}, {-200, 3}, {200, 15}, {-200, 15}};
  for (const TCase& c : cases) {
    TWorld w;
    TTile& floor = w.AddTile(4, 0, 400, 800, 32);
    w.AddTile(4, 200, 336, 32, 64);
    auto& walker = w.Engine.Create<TTestWalker>();
    walker.BoxLeft = c.BoxOffset;
    walker.BoxRight = c.BoxOffset + TTestWalker::Width;
    const bool right = c.Speed > 0;
    const float off = float(c.BoxOffset);
    // Either way the box starts 18 px clear of the wall, measured from the box rather than from X.
    walker.StandOn(floor, right ? 150 - off : 250 - off);
    // Stopped 2 px off the wall: the box's right edge at 198, or its left edge at 234.
    const float stopX = right ? 200 - 2 - off - TTestWalker::Width : 232 + 2 - off;
    walker.WalkSpeed = c.Speed;
    for (int i = 0; i < 100; ++i) {
      w.Engine.MoveAll(Dt);
      const float boxLeft = walker.X + off, boxRight = boxLeft + TTestWalker::Width;
      ASSERT_TRUE(right ? boxRight <= 200 : boxLeft >= 232)
          << "speed " << c.Speed << " offset " << c.BoxOffset << " tick " << i << " x " << walker.X;
    }
    EXPECT_LE(std::fabs(walker.X - stopX), 4.01f) << c.Speed << " " << c.BoxOffset;
    EXPECT_EQ(walker.JumpPhase, Grounded);
  }
}

// After 0.5 s at 200 px/s the walker has passed X 200, so a rise of 4 px is climbed instead of
// blocking.
TEST(Walking, ALowStepIsNoWall) {
  TWorld w;
  TTile& floor = w.AddTile(4, 0, 400, 800, 32);
  w.AddTile(4, 200, 398, 32, 32);  // reaches only 4 px above the feet line
  auto& walker = w.Engine.Create<TTestWalker>();
  walker.StandOn(floor, 150);
  walker.WalkSpeed = 200;
  for (int i = 0; i < 50; ++i) w.Engine.MoveAll(Dt);
  EXPECT_GT(walker.X, 200);
}

TEST(Walking, ASpringThrowsAFallingWalkerUp) {
  TWorld w;
  TTile& spring = w.AddTile(2, 300, 352, 48, 48);
  auto& walker = w.Engine.Create<TTestWalker>();
  walker.SetX(308);
  walker.SetY(376 - 48);  // the spring's box starts at 377
  walker.SetJumpPhase(Falling);
  // At 200 px/s one tick moves the feet 2 px, from 376 past the box top at 377.
  walker.VelY = 200;
  w.Engine.MoveAll(Dt);
  EXPECT_EQ(walker.JumpPhase, Grounded);
  EXPECT_TRUE(walker.JumpRequest);
  EXPECT_FLOAT_EQ(walker.JumpImpulse, 780);
  // Landing on a spring puts the feet at the spring's Y of 352, not 2 px below a box top.
  EXPECT_FLOAT_EQ(walker.Y, 352 - 48);
  EXPECT_EQ(spring.ImageName, "Spring1");
  EXPECT_EQ(spring.FrameCount, 6);
  EXPECT_FALSE(spring.Looping);
  EXPECT_TRUE(spring.Animating);
  w.Engine.MoveAll(Dt);
  EXPECT_EQ(walker.JumpPhase, Rising);
  // The jump starts on the next tick with one step of 1150 px/s² gravity already applied.
  EXPECT_NEAR(walker.VelY, -780 + 1150 * Dt, 1e-3);
  // The peak height is about 780² / (2 × 1150) ≈ 264.5 px; the tolerance of 5 allows for the 10 ms
  // steps.
  float top = walker.Y;
  for (int i = 0; i < 200 && walker.VelY < 0; ++i) {
    w.Engine.MoveAll(Dt);
    top = std::min(top, walker.Y);
  }
  EXPECT_NEAR((352 - 48) - top, 264, 5);  // a spring throws about 264 px
}

TEST(Walking, OfTwoOverlappingLandingTilesTheFirstInTheListWins) {
  struct TCase { int ZA, ZB; bool LandsOnA; };
  // Equal Z: B was created later, so it comes first in the list.
  const TCase cases[] = {{0, 0, false}, {-1, 0, true}, {0, -1, false}, {1, 0, false}};
  for (const TCase& c : cases) {
    TWorld w;
    TTile& a = w.AddTile(1, 100, 300, 64, 16, c.ZA);
    TTile& b = w.AddTile(4, 90, 300, 64, 32, c.ZB);
    auto& walker = w.Engine.Create<TTestWalker>();
    walker.SetX(110);
    walker.SetY(290 - 48);
    walker.SetJumpPhase(Falling);
    walker.VelY = 280;
    RunUntilGrounded(w, walker);
    EXPECT_EQ(walker.Ground, c.LandsOnA ? &a : &b) << c.ZA << "," << c.ZB;
  }
}

// A walker falling from feet 280 over kind 8 or 9 never stops on the ramp, so it reaches the floor
// at 500.
TEST(Walking, FullRampsAreNeverLandedOn) {
  for (int kind : {8, 9}) {
    TWorld w;
    w.AddTile(kind, 100, 300, 64, 32);
    TTile& floor = w.AddTile(4, 0, 500, 800, 32);
    auto& walker = w.Engine.Create<TTestWalker>();
    walker.SetX(110);
    walker.SetY(280 - 48);
    walker.SetJumpPhase(Falling);
    RunUntilGrounded(w, walker);
    EXPECT_EQ(walker.Ground, &floor) << kind;
  }
}

TEST(Walking, WalkingOffALedgeFallsAndLandsBelow) {
  TWorld w;
  TTile& ledge = w.AddTile(4, 0, 300, 128, 32);
  TTile& floor = w.AddTile(4, 0, 450, 800, 32);
  auto& walker = w.Engine.Create<TTestWalker>();
  // The feet middle starts at 106, 22 px before the ledge ends at 128, so at 120 px/s the walker
  // leaves it in under 0.2 s.
  walker.StandOn(ledge, 90);
  walker.WalkSpeed = 120;
  bool fell = false;
  for (int i = 0; i < 200; ++i) {
    w.Engine.MoveAll(Dt);
    fell = fell || walker.JumpPhase == Falling;
  }
  EXPECT_TRUE(fell);
  EXPECT_EQ(walker.Ground, &floor);
  // Landed 2 px into the floor top at 450.
  EXPECT_FLOAT_EQ(walker.Feet(), 452);
}

TEST(Walking, WalksAcrossTheSeamsOfAFloorOfBlocks) {
  TWorld w;
  TTile* first = nullptr;
  for (int i = 0; i < 10; ++i) {
    // Ten 32 px blocks side by side from x 0 to 320, all with tops at 400.
    TTile& t = w.AddTile(4, float(32 * i), 400, 32, 32);
    if (!first) first = &t;
  }
  auto& walker = w.Engine.Create<TTestWalker>();
  walker.StandOn(*first, 0);
  walker.WalkSpeed = 150;
  for (int i = 0; i < 150; ++i) {
    w.Engine.MoveAll(Dt);
    // Crossing a seam must never change the feet height, not even for one tick.
    ASSERT_FLOAT_EQ(walker.Feet(), 402) << "tick " << i;
  }
  // 1.5 s at 150 px/s moves the walker about 225 px.
  EXPECT_GT(walker.X, 200);
}

TEST(Walking, StepsOverASeamOntoATileUpToFourPixelsHigher) {
  struct TCase { float NextTop; bool Steps; };
  // The walker's feet are at 402 on a top of 400; the next platform's surface is its top + 2.
  const TCase cases[] = {{397, true}, {395, false}, {420, true}};
  for (const TCase& c : cases) {
    TWorld w;
    TTile& a = w.AddTile(4, 0, 400, 128, 32);
    TTile& b = w.AddTile(1, 128, c.NextTop, 128, 16);
    w.AddTile(4, 0, 500, 800, 32);  // something to land on otherwise
    auto& walker = w.Engine.Create<TTestWalker>();
    walker.StandOn(a, 100);
    walker.WalkSpeed = 60;
    // 0.6 s at 60 px/s takes the feet middle from 116 to about 152, past the seam at 128.
    for (int i = 0; i < 60; ++i) w.Engine.MoveAll(Dt);
    EXPECT_EQ(walker.Ground == &b, c.Steps) << c.NextTop;
  }
}

TEST(Walking, TouchesEveryOverlappedSpriteFromTheLastDown) {
  TWorld w;
  TTile& floor = w.AddTile(4, 0, 400, 800, 32);
  // The plank at y 370..386 lies inside the walker's box 354..402, so it is touched even though
  // the walker stands on the floor.
  TTile& deco = w.AddTile(1, 90, 370, 64, 16);
  auto& walker = w.Engine.Create<TTestWalker>();
  walker.StandOn(floor, 100);
  w.Engine.MoveAll(Dt);
  // List order: walker, deco, floor (newest first); the contacts run from the last down.
  EXPECT_EQ(walker.Hits, (std::vector<TSprite*>{&floor, &deco}));
}

TEST(Walking, AFreedGroundTileIsForgottenAndTheWalkerFalls) {
  TWorld w;
  TTile& crate = w.AddTile(3, 100, 300, 32, 32);
  TTile& floor = w.AddTile(4, 0, 450, 800, 32);
  auto& walker = w.Engine.Create<TTestWalker>();
  walker.StandOn(crate, 100);
  // One tick first, so the walker is settled on the crate.
  w.Engine.MoveAll(Dt);
  crate.Kill();
  w.Engine.MoveAll(Dt);  // killed but not yet freed: still followed, no longer touched
  EXPECT_EQ(walker.Ground, &crate);
  EXPECT_EQ(walker.JumpPhase, Grounded);
  w.Engine.PurgeKilled();
  // Purging frees the crate and Ground becomes nullptr, so the following ticks fall to the floor
  // at 450.
  EXPECT_EQ(walker.Ground, nullptr);
  RunUntilGrounded(w, walker);
  EXPECT_EQ(walker.Ground, &floor);
}

}  // namespace
}  // namespace pd
