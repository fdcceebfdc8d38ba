// The farmer as the level makes him: at the map's start, steered by the window's keys through
// the level, scoring and losing lives into the level's links. No window.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/screen_states.h"
#include "level/level_fixture.h"
#include "objects/actor.h"

namespace pd {
namespace {

using test::TLevelWorld;

struct TFarmerLevel : TLevelWorld {
  TFarmerLevel() {
    Game.ScreenState = Playing;
    Game.KeyCount = 4;
    Game.KeyCodes[0] = 37, Game.KeyCodes[1] = 39, Game.KeyCodes[2] = 38, Game.KeyCodes[3] = 32;
    WriteMap(1, SampleLevel());
  }
  void Run(float seconds) {
    for (int i = 0; i < int(seconds / 0.01f + 0.5f); ++i) {
      Engine.PurgeKilled();
      Engine.MoveAll(0.01f);
    }
  }
  int Played(const std::string& name) const { return int(std::count(Sounds.begin(), Sounds.end(), name)); }
};

TEST(FarmerLevel, StartsAtTheMapsEntryFacingItsWay) {
  TFarmerLevel w;
  w.Level.LoadLevel(1);
  ASSERT_NE(w.Level.Actor, nullptr);
  const TActor& a = *w.Level.Actor;
  EXPECT_EQ(a.State, IdleLeft);  // the entry's step is negative
  EXPECT_FLOAT_EQ(a.Y, 429);
  EXPECT_EQ(a.Z(), 20);
  EXPECT_EQ(a.MuzzleY, 45);
  EXPECT_FLOAT_EQ(a.Health, TActor::FullHealth);
  w.Level.ClearLevel();
  EXPECT_EQ(w.Level.Actor, nullptr);
}

TEST(FarmerLevel, FireCadenceByDifficulty) {
  const int shots[] = {4, 4, 2};  // one second of holding fire: easy, medium, hard
  for (uint8_t d = 0; d < 3; ++d) {
    TFarmerLevel w;
    Game.Difficulty = d;
    w.Level.LoadLevel(1);
    w.KeyDown[32] = 1;
    w.Run(1.0f);
    EXPECT_EQ(w.Played("shot"), shots[d]) << int(d);
  }
  TFarmerLevel w;
  w.Level.LoadLevel(1);
  w.Level.NoFireTime = 5;
  w.KeyDown[32] = 1;
  w.Run(1.0f);
  EXPECT_EQ(w.Played("shot"), 0);
}

TEST(FarmerLevel, FallingOffRaisesTheLostLife) {
  TFarmerLevel w;
  w.Level.LoadLevel(1);
  w.KeyDown[37] = 1;  // off the floor's left end
  w.Run(5.0f);
  EXPECT_TRUE(w.LifeLost);
  EXPECT_EQ(w.Played("jump"), 0);
}

}  // namespace
}  // namespace pd
