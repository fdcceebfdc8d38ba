#include <gtest/gtest.h>

#include "app/screen_states.h"
#include "level/level_fixture.h"
#include "objects/action_enemy.h"
#include "objects/actor.h"
#include "objects/monster_fixture.h"

namespace pd {
namespace {

using test::TLevelWorld;

std::vector<TEnemy*> Monsters(const TLevelWorld& w) {
  std::vector<TEnemy*> list;
  for (int i = 0; i < w.Engine.Count(); ++i)
    if (auto* m = dynamic_cast<TEnemy*>(w.Engine.Sprite(i)); m && !m->Killed) list.push_back(m);
  return list;
}

int VisibleCount(const TLevelWorld& w) {
  int n = 0;
  for (TEnemy* m : Monsters(w)) n += m->Visible;
  return n;
}

// A floor, the farmer on the left and monsters of the given kind bytes on the right.
test::TMapBytes MonsterMap(const std::string& active, const std::vector<int>& kinds) {
  test::TMapBytes m;
  m.Header({active, "", "cloud1"}, "bg_morning").Int(1).Block(0, 488, 0, 4, "floor800").Int(0);
  m.Int(int(kinds.size()) + 1).Monster(20, 429, 20, -1, 1, {});
  int x = 300;
  for (int kind : kinds) {
    m.Monster(x, 446, 10, kind, 1, {{x - 20, 446}, {x + 20, 446}});
    x += 90;
  }
  return m;
}

class MonsterLevel : public ::testing::Test {
 protected:
  TLevelWorld W;
  void SetUp() override {
    Game.ScreenState = Playing;
    W.AddImage("floor800", 800, 32);
    test::AddMonsterImages(W);
  }
  void Tick(float dt = 0.01f) {
    W.Engine.PurgeKilled();
    W.Engine.MoveAll(dt);
  }
};

// Three out at once; each death brings one more in, fading in; complete only at the last.
TEST_F(MonsterLevel, ReserveComesInOneByOneAndTheLastDeathCompletes) {
  W.WriteMap(1, MonsterMap("3", {1, 1, 2, 2, 1}));
  W.Level.LoadLevel(1);
  EXPECT_EQ(W.Level.MonsterCount, 5);
  EXPECT_EQ(Game.ActiveMonsters, 3);
  EXPECT_EQ(Game.ReserveMonsters.size(), 2u);
  EXPECT_EQ(VisibleCount(W), 3);
  for (int death = 1; death <= 5; ++death) {
    TEnemy* victim = nullptr;
    for (TEnemy* m : Monsters(W))
      if (m->Visible && !m->FadingIn()) victim = m;
    if (!victim)
      for (TEnemy* m : Monsters(W))
        if (m->Visible) victim = m;
    ASSERT_NE(victim, nullptr) << death;
    const size_t reserveBefore = Game.ReserveMonsters.size();
    victim->SetHealth(victim->Health - TEnemy::StompDamage);
    EXPECT_EQ(W.Level.MonsterCount, 5 - death);
    EXPECT_EQ(W.LevelComplete, death == 5) << death;
    if (reserveBefore == 0) continue;
    EXPECT_EQ(Game.ReserveMonsters.size(), reserveBefore - 1);
    TEnemy* newcomer = nullptr;
    for (TEnemy* m : Monsters(W))
      if (m->FadingIn() && m->AppearTime == TEnemy::ReserveAppearTime) newcomer = m;
    ASSERT_NE(newcomer, nullptr);
    EXPECT_TRUE(newcomer->Visible);
    EXPECT_EQ(newcomer->Alpha, 0);
    // Invisible for 3 s, then its alpha rises over 2 s.
    std::vector<int> alphas;
    for (int i = 0; i < 10; ++i) {
      for (int k = 0; k < 50; ++k) Tick();
      alphas.push_back(newcomer->Alpha);
    }
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(alphas[i], 0) << i;
    for (size_t i = 6; i < alphas.size(); ++i) EXPECT_GT(alphas[i], alphas[i - 1]) << i;
    EXPECT_EQ(alphas.back(), 255);
    EXPECT_FALSE(newcomer->FadingIn());
  }
  EXPECT_EQ(W.Level.Actor->State, Front);
  W.Level.ClearLevel();
  EXPECT_EQ(Game.ActiveMonsters, 0);
  EXPECT_TRUE(Game.ReserveMonsters.empty());
  EXPECT_EQ(W.Level.MonsterCount, 0);
}

// Clearing a level with monsters still waiting frees them all and leaves no one in the
// reserve list.
TEST_F(MonsterLevel, ClearingKeepsNoFreedMonsterInTheReserve) {
  W.WriteMap(1, MonsterMap("1", {1, 2, 1, 2}));
  W.Level.LoadLevel(1);
  ASSERT_EQ(Game.ReserveMonsters.size(), 3u);
  Tick();
  W.Level.ClearLevel();
  EXPECT_TRUE(Game.ReserveMonsters.empty());
  EXPECT_EQ(Game.ActiveMonsters, 0);
  EXPECT_EQ(W.Level.MonsterCount, 0);
  EXPECT_TRUE(Monsters(W).empty());
  // The next load starts afresh.
  W.LevelComplete = false;
  W.Level.LoadLevel(1);
  EXPECT_EQ(W.Level.MonsterCount, 4);
  EXPECT_EQ(Game.ActiveMonsters, 1);
  EXPECT_EQ(Game.ReserveMonsters.size(), 3u);
}

// Kind bytes whose low four bits are not 1..6 make no monster and are not counted.
TEST_F(MonsterLevel, UnknownKindsMakeNoMonster) {
  W.WriteMap(1, MonsterMap("3", {0, 7, 15, 16 + 8, 2 | KindByteChase}));
  W.Level.LoadLevel(1);
  EXPECT_EQ(W.Level.MonsterCount, 1);
  ASSERT_EQ(Monsters(W).size(), 1u);
  EXPECT_EQ(Monsters(W)[0]->MonsterKind, 2);
  EXPECT_EQ(Game.ActiveMonsters, 1);
}

// The last monster falling off the field completes the level.
TEST_F(MonsterLevel, LastMonsterFallingOffCompletesTheLevel) {
  W.WriteMap(1, MonsterMap("2", {1, 2}));
  W.Level.LoadLevel(1);
  std::vector<TEnemy*> list = Monsters(W);
  ASSERT_EQ(list.size(), 2u);
  list[0]->SetHealth(-1);
  EXPECT_FALSE(W.LevelComplete);
  list[1]->SetY(TEnemy::FallLine + 10);
  Tick();
  EXPECT_TRUE(W.LevelComplete);
  EXPECT_EQ(W.Level.MonsterCount, 0);
}

}  // namespace
}  // namespace pd
