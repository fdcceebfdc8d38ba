// The bonuses' effects on the level, the farmer and the monsters, by kind and difficulty.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "app/screen_states.h"
#include "level/level_fixture.h"
#include "objects/actor.h"
#include "objects/bonus.h"
#include "objects/bonus_bird.h"
#include "objects/farmer_fixture.h"

namespace pd {
namespace {

using test::TLevelWorld;

class TBonusLevel : public TLevelWorld {
 public:
  static constexpr float Dt = 0.01f;

  explicit TBonusLevel(int difficulty = 0) {
    AddImage("booble", 64, 48, 4);
    for (int kind : {1, 2, 3, 6, 11, 12, 13, 14}) {
      AddImage("bonus" + std::to_string(kind), 32, 32, 6);
      AddImage("bonus" + std::to_string(kind) + "b", 32, 32, 6);
    }
    WriteMap(1, SampleLevel());
    Game.Difficulty = uint8_t(difficulty);
    Level.LoadLevel(1);
    Game.ScreenState = Playing;
  }

  void Tick() {
    Engine.PurgeKilled();
    Engine.MoveAll(Dt);
    Level.UpdateLevel(Dt);
  }

  // A bird in the sky that still carries its bonus.
  TBonusBird* Bird() const {
    for (int i = Engine.Count() - 1; i >= 0; --i)
      if (auto* bird = dynamic_cast<TBonusBird*>(Engine.Sprite(i)); bird && !bird->Killed && bird->Bonus) return bird;
    return nullptr;
  }

  // A bird of the level brings a bonus of that kind; it is shot loose and the farmer takes it.
  TBonus& Collected(int kind) {
    Level.SendBird(kind);
    TBonusBird* bird = Bird();
    if (!bird) throw std::runtime_error("no bird");
    TBonus& bonus = *bird->Bonus;
    bird->Release();
    bonus.SetX(400);
    bonus.SetY(100);
    bonus.Collect(*Level.Actor);
    return bonus;
  }

  // Ticks until the bonus is gone (at most `seconds`); false if it is still there.
  bool RunUntilGone(const TBonus& bonus, float seconds) {
    for (int i = 0; i < int(seconds / Dt); ++i) {
      if (bonus.Killed) return true;  // the next tick would free it
      Tick();
    }
    return bonus.Killed;
  }
};

// What the level shows of the bonuses' effects.
struct TEffects {
  int Score, Lives;
  float LongShots, FastPlayer, SlowMonsters, NoFire;
  bool ShowHearts, ShowLongShots, ShowFastPlayer, ShowSlowMonsters, ShowNoFire;

  static TEffects Of(const TBonusLevel& w) {
    const TGameLevel& l = w.Level;
    return {l.GetScore(),       l.GetLives(),    l.LongShotsTime,    l.FastPlayerTime,
            l.SlowMonstersTime, l.NoFireTime,    l.ShowHearts,       l.ShowLongShots,
            l.ShowFastPlayer,   l.ShowSlowMonsters, l.ShowNoFire};
  }
};

TEST(BonusEffects, EveryKindOnEveryDifficultyIsAppliedOnceOnArrivalOrWhenTheLevelIsCleared) {
  const float longShots[3] = {50, 40, 30}, timed[3] = {20, 15, 10};
  for (int difficulty = 0; difficulty < 3; ++difficulty) {
    for (int kind : {1, 2, 3, 6, 11, 12, 13, 14}) {
      for (bool cleared : {false, true}) {
        TBonusLevel w(difficulty);
        w.Level.Actor->Health = 0.989f;
        const TEffects before = TEffects::Of(w);
        TBonus& bonus = w.Collected(kind);
        const std::string where = "kind " + std::to_string(kind) + " difficulty " + std::to_string(difficulty) +
                                  (cleared ? " cleared" : " arrived");
        // At pickup: a heart refills at once; a flying bonus hides the icon it flies to.
        EXPECT_FLOAT_EQ(w.Level.Actor->Health, kind == 2 ? 1.999f : 0.989f) << where;
        EXPECT_EQ(w.Level.ShowHearts, kind != 2) << where;
        EXPECT_EQ(w.Level.ShowLongShots, kind != 6) << where;
        EXPECT_EQ(w.Level.ShowFastPlayer, kind != 11) << where;
        EXPECT_EQ(w.Level.ShowSlowMonsters, kind != 12) << where;
        EXPECT_EQ(w.Level.ShowNoFire, kind != 14) << where;
        EXPECT_EQ(bonus.Visible, kind != 13) << where;  // stun-all vanishes at once

        if (cleared && kind != 13) {
          for (int i = 0; i < 10; ++i) w.Tick();
          w.Level.ClearLevel();
        } else {
          ASSERT_TRUE(w.RunUntilGone(bonus, 3)) << where;
        }
        const TEffects after = TEffects::Of(w);
        const int points = after.Score - before.Score;
        if (kind == 1) EXPECT_TRUE(std::set<int>({1000, 2000, 3000, 4000}).count(points)) << where << " " << points;
        else EXPECT_EQ(points, 0) << where;
        EXPECT_EQ(after.Lives, before.Lives + (kind == 3)) << where;
        // On arrival the level's timer already ran for the rest of that tick.
        const float tick = cleared ? 0 : TBonusLevel::Dt + 0.001f;
        EXPECT_NEAR(after.LongShots, kind == 6 ? longShots[difficulty] : 0, tick) << where;
        EXPECT_NEAR(after.FastPlayer, kind == 11 ? timed[difficulty] : 0, tick) << where;
        EXPECT_NEAR(after.SlowMonsters, kind == 12 ? timed[difficulty] : 0, tick) << where;
        EXPECT_NEAR(after.NoFire, kind == 14 ? timed[difficulty] : 0, tick) << where;
        EXPECT_TRUE(after.ShowHearts && after.ShowLongShots && after.ShowFastPlayer && after.ShowSlowMonsters &&
                    after.ShowNoFire)
            << where;

        // Nothing applies it a second time: neither clearing the level (again) nor time.
        w.Level.ClearLevel();
        for (int i = 0; i < 10; ++i) w.Tick();
        const TEffects later = TEffects::Of(w);
        EXPECT_EQ(later.Score, after.Score) << where;
        EXPECT_EQ(later.Lives, after.Lives) << where;
        EXPECT_FLOAT_EQ(later.LongShots, after.LongShots) << where;
      }
    }
  }
}

// A second bonus of a timed kind adds its time to what is left of the first.
TEST(BonusEffects, TwoTimedBonusesOnMediumAddUp) {
  struct TCase {
    int Kind;
    float TGameLevel::*Time;
    float Sum;  // two bonuses' time on medium
  };
  for (const TCase c : {TCase{6, &TGameLevel::LongShotsTime, 80}, TCase{11, &TGameLevel::FastPlayerTime, 30},
                        TCase{12, &TGameLevel::SlowMonstersTime, 30}, TCase{14, &TGameLevel::NoFireTime, 30}}) {
    TBonusLevel w(1);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(w.RunUntilGone(w.Collected(c.Kind), 3)) << "kind " << c.Kind;
    // The level's own timer ran down while the second one flew.
    EXPECT_LE(w.Level.*c.Time, c.Sum) << "kind " << c.Kind;
    EXPECT_GT(w.Level.*c.Time, c.Sum - 3) << "kind " << c.Kind;
    if (c.Kind == 6) {
      EXPECT_FLOAT_EQ(Game.ShotLife, 100);
    }
  }
}

TEST(BonusEffects, AHeartIsNeverBroughtToAFarmerAtFullHealth) {
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    TBonusLevel w;
    Randomize(seed);
    w.Level.Actor->Health = TActor::FullHealth;
    w.Level.SendBird(2);
    ASSERT_NE(w.Bird(), nullptr);
    EXPECT_EQ(w.Bird()->Bonus->BonusNumber, 1);
  }
}

// Stun-all stuns every monster in sight, those fading in too, and none that waits out of
// sight or is already dying.
TEST(BonusEffects, StunAllStunsEveryMonsterInSightFadingInOrNot) {
  TBonusLevel w(2);
  auto add = [&](float x) -> TEnemy& {
    auto& m = w.Engine.Create<test::TStillMonster>();
    m.SetX(x);
    m.SetY(100);
    m.State = WalkLeft;
    return m;
  };
  TEnemy& walking = add(100);
  TEnemy& fading = add(200);
  fading.AppearTime = 0.5f;
  TEnemy& waiting = add(300);
  waiting.Visible = false;
  TEnemy& dying = add(400);
  dying.State = Dying;
  TBonus& bonus = w.Collected(13);
  EXPECT_FLOAT_EQ(walking.StunTime, 6);  // hard
  EXPECT_EQ(walking.State, StunnedLeft);
  EXPECT_FLOAT_EQ(fading.StunTime, 6);
  EXPECT_FLOAT_EQ(waiting.StunTime, 0);
  EXPECT_EQ(dying.State, Dying);
  EXPECT_FLOAT_EQ(dying.StunTime, 0);
  w.Tick();
  EXPECT_TRUE(bonus.Killed);  // nothing flies anywhere
}

TEST(BonusEffects, TheScheduleSendsABirdWithABonusOfTheDifficultysTable) {
  TBonusLevel w(2);
  w.Level.Actor->Health = 0.5f;
  w.Level.BirdTime = 0.005f;
  w.Tick();
  TBonusBird* bird = w.Bird();
  ASSERT_NE(bird, nullptr);
  ASSERT_NE(bird->Bonus, nullptr);
  EXPECT_TRUE(std::set<int>({1, 2, 3, 6, 11, 12, 13, 14}).count(bird->Bonus->BonusNumber));
  EXPECT_EQ(bird->ImageName, "booble");
}

}  // namespace
}  // namespace pd
