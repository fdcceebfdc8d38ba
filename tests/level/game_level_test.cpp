/*
 * Checks TGameLevel against maps that TLevelWorld writes. LoadLevel builds tiles, fruit, clouds,
 * the background, the player's start and the monster reserve, and sets difficulty values in the
 * shared Game globals, so tests set Game.Difficulty before loading. A missing map ends the game,
 * while a damaged one only records a reason. ClearLevel empties the engine of the level's sprites.
 * UpdateLevel runs the bonus timers and the bird schedule, but only while a level is active.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "level/level_fixture.h"
#include "objects/cloud.h"
#include "objects/cursor.h"
#include "objects/green_apple.h"

namespace pd {
namespace {

using test::TLevelWorld;

// Counts the engine's sprites whose dynamic type is T or derived from it, with one dynamic_cast
// per sprite.
template <class T>
int CountOf(const TSpriteEngine& engine) {
  int n = 0;
  for (int i = 0; i < engine.Count(); ++i) n += dynamic_cast<T*>(engine.Sprite(i)) != nullptr;
  return n;
}

// This is the sample map on hard: four clouds, five tiles and two green apples. Of its five
// monsters, two are out and three wait in the reserve, while the map itself keeps six monster
// entries.
TEST(GameLevel, LoadsTilesFruitCloudsAndThePlayersStart) {
  TLevelWorld w;
  w.WriteMap(1, TLevelWorld::SampleLevel());
  Game.Difficulty = 2;
  w.Level.LoadLevel(1);
  ASSERT_TRUE(w.Level.Active);
  EXPECT_EQ(w.Level.CloudCount, 4);
  EXPECT_EQ(CountOf<TCloud>(w.Engine), 4);
  EXPECT_EQ(CountOf<TTile>(w.Engine), 5);
  EXPECT_EQ(CountOf<TGreenApple>(w.Engine), 2);  // kind 7 makes nothing
  ASSERT_NE(w.Level.Background, nullptr);
  EXPECT_EQ(w.Level.Background->Name, "bg_morning");
  EXPECT_EQ(w.Level.PlayerStart.SpawnX, 64);
  EXPECT_EQ(w.Level.PlayerStart.SpawnY, 429);
  EXPECT_EQ(w.Level.PlayerStart.SpawnZ, 20);
  EXPECT_EQ(w.Level.PlayerStart.SpawnFacing, -1);
  EXPECT_EQ(Game.MaxActiveMonsters, 2);
  // Five monsters, two out at a time: three wait in the reserve.
  EXPECT_EQ(Game.ActiveMonsters, 2);
  EXPECT_EQ(Game.ReserveMonsters.size(), 3u);
  EXPECT_EQ(w.Level.MonsterCount, 5);
  // The monster entries are kept, last in the file first.
  ASSERT_EQ(w.Level.Map.Monsters.size(), 6u);
  EXPECT_EQ(w.Level.Map.Monsters[0].X, 330);
  // Hard difficulty.
  EXPECT_FLOAT_EQ(Game.FireInterval, 0.6f);
  EXPECT_EQ(Game.BirdIntervalRange, 40);
  EXPECT_FLOAT_EQ(Game.StunDuration, 6);
  EXPECT_FALSE(w.LevelComplete);
}

// Tiles come from the engine list, where the lower Z comes first, so the sunflower at Z -10 leads.
TEST(GameLevel, MakesTilesInFileOrderWithTheirBoxesAndAnimation) {
  TLevelWorld w;
  w.WriteMap(1, TLevelWorld::SampleLevel());
  w.Level.LoadLevel(1);
  std::vector<TTile*> tiles;  // list order: newest first among equal Z
  for (int i = 0; i < w.Engine.Count(); ++i)
    if (TTile* t = w.Engine.Sprite(i)->AsTile()) tiles.push_back(t);
  ASSERT_EQ(tiles.size(), 5u);
  EXPECT_EQ(tiles[0]->ImageName, "sunflower");  // Z -10
  EXPECT_FALSE(tiles[0]->CanCollide);
  EXPECT_EQ(tiles[1]->Kind, 2);  // the spring, created last of the Z 0 tiles
  EXPECT_EQ(tiles[1]->CollideRect, (TRect{300, 465, 348, 488}));
  EXPECT_EQ(tiles[1]->FrameCount, 0);  // a still image until something lands on it
  EXPECT_EQ(tiles[2]->ImageName, "plank64");
  EXPECT_EQ(tiles[2]->FrameCount, 3);
  EXPECT_EQ(tiles[2]->PlayMode, pmPingPong);
  EXPECT_FLOAT_EQ(tiles[2]->FrameRate, 4);
  EXPECT_EQ(tiles[2]->CollideRect, (TRect{100, 400, 164, 416}));
  EXPECT_FLOAT_EQ(tiles[3]->X, 32);
  EXPECT_FLOAT_EQ(tiles[4]->X, 0);
}

// The map has one block, and neither its background nor its block image is in the image store. The
// level still loads, with no background and a tile of width 0 that cannot collide but keeps its X
// of 5.
TEST(GameLevel, UnknownBlockImagesGiveTilesWithoutSizeOrCollision) {
  TLevelWorld w;
  test::TMapBytes m;
  m.Header({"1", "", "cloud1"}, "no_such_bg").Int(1).Block(5, 6, 0, 4, "no_such_tile").Int(0).Int(0);
  w.WriteMap(3, m);
  w.Level.LoadLevel(3);
  ASSERT_TRUE(w.Level.Active);
  EXPECT_EQ(w.Level.Background, nullptr);
  TTile* tile = nullptr;
  for (int i = 0; i < w.Engine.Count(); ++i)
    if (!tile) tile = w.Engine.Sprite(i)->AsTile();
  ASSERT_NE(tile, nullptr);
  EXPECT_FALSE(tile->CanCollide);
  EXPECT_EQ(tile->TileWidth, 0);
  EXPECT_FLOAT_EQ(tile->X, 5);
}

TEST(GameLevel, OnlyAMissingMapEndsTheGameADamagedOneIsReported) {
  // Only a missing map means "no more levels"; a damaged one is reported and ends nothing.
  // A level that could never be won (no monster ever out) and a file that ends early are
  // damaged too; the reason is kept for the report.
  using R = TGameLevel::TLoadResult;
  // Builds a map with the given header parameters followed by three zero integers.
  auto header = [](const std::vector<std::string>& params) {
    test::TMapBytes m;
    m.Header(params, "bg_morning").Int(0).Int(0).Int(0);
    return m;
  };
  // Drops the last n bytes, so the file ends in the middle of what was written last.
  auto cut = [](test::TMapBytes m, size_t n) {
    m.Bytes.resize(m.Bytes.size() - n);
    return m;
  };
  struct TCase { const char* Why; std::optional<test::TMapBytes> Map; R Result; };
  const TCase cases[] = {{"missing", std::nullopt, R::Missing},
                         {"two parameters", header({"2", ""}), R::Damaged},
                         {"parameter 0 not a number", header({"two", "", "cloud1"}), R::Damaged},
                         {"parameter 0 empty", header({"", "", "cloud1"}), R::Damaged},
                         {"no monster out at a time", TLevelWorld::SampleLevel("0"), R::Damaged},
                         {"a negative number out at a time", TLevelWorld::SampleLevel("-2"), R::Damaged},
                         {"ends inside the monster count", cut(header({"2", "", "cloud1"}), 1), R::Damaged},
                         {"ends inside a monster", cut(TLevelWorld::SampleLevel(), 30), R::Damaged}};
  // Each case gets a fresh world at level number 4. Only the missing map completes the level and
  // changes LevelNumber. Every failure leaves the level inactive with no monsters.
  for (const TCase& c : cases) {
    TLevelWorld w;
    if (c.Map) w.WriteMap(4, *c.Map);
    Game.LevelNumber = 4;
    EXPECT_EQ(w.Level.LoadLevel(4), c.Result) << c.Why;
    EXPECT_FALSE(w.Level.Active) << c.Why;
    EXPECT_EQ(w.Level.DamageReason.empty(), c.Result != R::Damaged) << c.Why;
    EXPECT_EQ(w.Level.MonsterCount, 0) << c.Why;
    const bool missing = c.Result == R::Missing;
    EXPECT_EQ(w.LevelComplete, missing) << c.Why;
    EXPECT_EQ(Game.LevelNumber, missing ? 20 : 4) << c.Why;
  }
}

// The cursor is created before the load and must be the engine's only sprite after ClearLevel,
// which also drops the clouds, the background and the active flag.
TEST(GameLevel, ClearLevelRemovesEverythingButTheCursor) {
  TLevelWorld w;
  w.AddImage("cursor", 32, 32);
  TPoint2 mouse;
  auto& cursor = w.Engine.Create<TCursor>(mouse);
  w.WriteMap(1, TLevelWorld::SampleLevel());
  w.Level.LoadLevel(1);
  EXPECT_GT(w.Engine.Count(), 10);
  w.Level.ClearLevel();
  ASSERT_EQ(w.Engine.Count(), 1);
  EXPECT_EQ(w.Engine.Sprite(0), &cursor);
  EXPECT_EQ(w.Level.CloudCount, 0);
  EXPECT_FALSE(w.Level.Active);
  EXPECT_EQ(w.Level.Background, nullptr);
}

TEST(GameLevel, ReloadingGivesExactlyFourCloudsAgain) {
  TLevelWorld w;
  w.WriteMap(1, TLevelWorld::SampleLevel());
  w.WriteMap(2, TLevelWorld::SampleLevel());
  w.Level.LoadLevel(1);
  // An extra cloud on level 1 must not survive into level 2: loading gives four clouds again, not
  // five.
  w.Level.AddCloud("cloud1");
  w.Level.LoadLevel(2);
  EXPECT_EQ(w.Level.CloudCount, 4);
  EXPECT_EQ(CountOf<TCloud>(w.Engine), 4);
}

// Each case sets one timer and its factor, then runs a single 0.1 s update. A timer at or below
// 0.1 reaches 0 and resets its factor: MonsterSpeedFactor goes from 0.4 to 1, ShotLife from 100 to
// 0.6. A longer timer only loses 0.1 and keeps its factor.
TEST(GameLevel, BonusTimersEndWithinAFrameAndResetTheirFactors) {
  struct TCase { float TGameLevel::*Timer; float Start, Dt, Left; float TGameGlobals::*Value; float While, After; };
  const TCase cases[] = {
      {&TGameLevel::SlowMonstersTime, 0.05f, 0.1f, 0, &TGameGlobals::MonsterSpeedFactor, 0.4f, 1},
      {&TGameLevel::SlowMonstersTime, 0.5f, 0.1f, 0.4f, &TGameGlobals::MonsterSpeedFactor, 0.4f, 0.4f},
      {&TGameLevel::FastPlayerTime, 0.1f, 0.1f, 0, &TGameGlobals::PlayerSpeedFactor, 1.6f, 1},
      {&TGameLevel::FastPlayerTime, 3, 0.1f, 2.9f, &TGameGlobals::PlayerSpeedFactor, 1.6f, 1.6f},
      {&TGameLevel::LongShotsTime, 0.02f, 0.1f, 0, &TGameGlobals::ShotLife, 100, 0.6f},
      {&TGameLevel::LongShotsTime, 40, 0.1f, 39.9f, &TGameGlobals::ShotLife, 100, 100},
  };
  for (const TCase& c : cases) {
    TLevelWorld w;
    w.WriteMap(1, TLevelWorld::SampleLevel());
    w.Level.LoadLevel(1);
    w.Level.*c.Timer = c.Start;
    Game.*c.Value = c.While;
    w.Level.UpdateLevel(c.Dt);
    EXPECT_NEAR(w.Level.*c.Timer, c.Left, 1e-5) << c.Start;
    EXPECT_FLOAT_EQ(Game.*c.Value, c.After) << c.Start;
  }
}

TEST(GameLevel, NoFireTimerStopsAtZeroAndNothingRunsWhileInactive) {
  TLevelWorld w;
  w.Level.NoFireTime = 1;
  w.Level.UpdateLevel(0.5f);
  EXPECT_FLOAT_EQ(w.Level.NoFireTime, 1);  // no level loaded
  w.WriteMap(1, TLevelWorld::SampleLevel());
  w.Level.LoadLevel(1);
  w.Level.NoFireTime = 0.05f;
  w.Level.UpdateLevel(0.1f);
  EXPECT_EQ(w.Level.NoFireTime, 0);
}

TEST(GameLevel, BirdsComeOnScheduleWithABonusOfTheDifficultysTable) {
  TLevelWorld w;
  w.WriteMap(1, TLevelWorld::SampleLevel());
  Game.Difficulty = 1;
  w.Level.LoadLevel(1);
  std::vector<int> kinds;
  // Replaces LaunchBird so it records each bird's kind.
  w.Level.LaunchBird = [&](int kind) { kinds.push_back(kind); };
  w.Level.BirdTime = 0.05f;
  // The 0.1 s step passes the 0.05 s that was left, so exactly one bird leaves and a new wait
  // starts.
  w.Level.UpdateLevel(0.1f);
  ASSERT_EQ(kinds.size(), 1u);
  EXPECT_GE(w.Level.BirdTime, 15);
  EXPECT_LT(w.Level.BirdTime, 15 + 20);  // medium: 15 + Random(20)
  const std::set<int> medium = {1, 2, 3, 6, 11, 12, 13, 14};
  EXPECT_TRUE(medium.count(kinds[0]));
  for (int i = 0; i < 2000; ++i) w.Level.UpdateLevel(0.1f);  // 200 s: between 5 and 14 birds
  // With waits of 15 to 35 s, 200 s gives 5 to 14 birds after the first, so 6 to 15 in all.
  EXPECT_GE(kinds.size(), 6u);
  EXPECT_LE(kinds.size(), 15u);
}

}  // namespace
}  // namespace pd
