#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/bonus.h"
#include "objects/bonus_bird.h"
#include "objects/bonus_links.h"
#include "objects/farmer_fixture.h"
#include "platform/recording_canvas.h"

namespace pd {
namespace {

using test::TFarmerWorld;

// The game around the bonuses, answered by the test: a farmer's health, the sounds, and which
// kinds were collected and applied.
class TFakeBonusLinks : public TBonusLinks {
 public:
  float Health = 1.0f;
  TPoint2 Target{0, 330};
  float FlightTime = 60;
  std::vector<int> Collected, Applied;
  std::vector<std::string> Sounds;

  float PlayerHealth() const override { return Health; }
  TBonusFlight CollectBonus(int kind, TActor&, TPoint2, int, int) override {
    Collected.push_back(kind);
    return {Target, FlightTime};
  }
  void ApplyBonus(int kind) override { Applied.push_back(kind); }
  void PlaySound(std::string_view name) override { Sounds.emplace_back(name); }
  int Count(std::string_view sound) const {
    int n = 0;
    for (const std::string& s : Sounds) n += s == sound;
    return n;
  }
};

class TBonusWorld : public TFarmerWorld {
 public:
  TFakeBonusLinks BonusLinks;

  TBonusWorld() {
    AddImage("booble", 64, 48, 4);
    for (int kind : {1, 2, 3, 6, 11, 12, 13, 14}) {
      AddImage("bonus" + std::to_string(kind), 32, 32, 6);
      AddImage("bonus" + std::to_string(kind) + "b", 32, 32, 2);  // fewer frames than carried
    }
  }

  TBonusBird& AddBird(int kind) { return Engine.Create<TBonusBird>(kind, &BonusLinks); }

  // A bird's bonus let go at (x, y), as a shot would.
  TBonus& ReleasedAt(int kind, float x, float y) {
    TBonusBird& bird = AddBird(kind);
    TBonus& bonus = *bird.Bonus;
    bonus.SetX(x);
    bonus.SetY(y);
    bird.Release();
    bird.Kill();
    return bonus;
  }
};

TEST(BonusBird, EntersFromEitherSideHighInTheSkyWithItsBonusUnderIt) {
  bool fromLeft = false, fromRight = false;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    TBonusWorld w;
    Randomize(seed);
    TBonusBird& bird = w.AddBird(6);
    ASSERT_NE(bird.Bonus, nullptr);
    if (bird.VelX > 0) {
      fromLeft = true;
      EXPECT_EQ(bird.X, -64);
      EXPECT_EQ(bird.VelX, 50);
      EXPECT_FALSE(bird.Mirror);
    } else {
      fromRight = true;
      EXPECT_EQ(bird.X, 800);
      EXPECT_EQ(bird.VelX, -50);
      EXPECT_TRUE(bird.Mirror);
    }
    EXPECT_GE(bird.Y, 48);
    EXPECT_LT(bird.Y, 400 - 48);  // Random(400 - 2h) + h
    EXPECT_EQ(bird.Z(), 40);
    EXPECT_EQ(bird.FrameRate, 4);
    TBonus& bonus = *bird.Bonus;
    EXPECT_EQ(bonus.Z(), 41);
    EXPECT_TRUE(bonus.Carried);
    EXPECT_FALSE(bonus.CanCollide);
    EXPECT_EQ(bonus.ImageName, "bonus6");
    EXPECT_EQ(bonus.FrameCount, 6);
    EXPECT_EQ(bonus.FrameRate, 6);
    EXPECT_EQ(bonus.X, bird.X + 16);  // centred under the bird
    EXPECT_EQ(bonus.Y, bird.Y + 46);  // hanging 2 px into its feet
    for (int i = 0; i < 50; ++i) w.Tick();
    EXPECT_FLOAT_EQ(bonus.X, bird.X + 16);  // carried along
    EXPECT_FLOAT_EQ(bonus.Y, bird.Y + 46);
  }
  EXPECT_TRUE(fromLeft && fromRight);
}

TEST(BonusBird, BringsPointsInsteadOfAHeartToAHealthyFarmer) {
  struct TCase {
    int Kind;
    float Health;
    const char* Image;
  };
  for (const TCase& c : {TCase{2, 1.999f, "bonus1"}, TCase{2, 1.0f, "bonus2"}, TCase{2, 0.3f, "bonus2"},
                         TCase{3, 1.999f, "bonus3"}}) {
    TBonusWorld w;
    w.BonusLinks.Health = c.Health;
    TBonusBird& bird = w.AddBird(c.Kind);
    EXPECT_EQ(bird.Bonus->ImageName, c.Image) << c.Kind << " at " << c.Health;
  }
}

TEST(BonusBird, LeavingTheSkyTakesItsBonusWithIt) {
  TBonusWorld w;
  Randomize(3);
  TBonusBird& bird = w.AddBird(1);
  TBonus* bonus = bird.Bonus;
  bird.SetX(bird.VelX > 0 ? 800 : -64);  // on the edge: one more step takes it out
  w.Tick();
  EXPECT_TRUE(bird.Killed);
  EXPECT_TRUE(bonus->Killed);
  EXPECT_TRUE(w.BonusLinks.Applied.empty());  // a bonus never collected does nothing
}

// A seed shot passing through the bird frees its bonus and flies on; the bird caws once and
// flees, and a second hit changes nothing more.
TEST(BonusBird, AShotFreesTheBonusAndABirdHitTwiceCawsOnce) {
  TBonusWorld w;
  Randomize(1);
  TBonusBird& bird = w.AddBird(3);
  bird.SetX(300);
  bird.SetY(100);
  w.Tick();
  const float direction = bird.VelX > 0 ? 1.0f : -1.0f;
  TBonus* bonus = bird.Bonus;
  TCartridge& shot = w.AddShot(290, 110);
  w.Tick();
  EXPECT_EQ(bird.Bonus, nullptr);
  EXPECT_FALSE(bonus->Carried);
  EXPECT_TRUE(bonus->CanCollide);
  EXPECT_FALSE(shot.Killed);  // it flies on
  EXPECT_EQ(w.BonusLinks.Count("caw"), 1);
  EXPECT_EQ(bird.VelX, 200 * direction);
  EXPECT_EQ(bird.FrameRate, 16);

  w.Run(0.05f);  // the same shot still crosses the bird
  TCartridge& second = w.AddShot(bird.X + 10, bird.Y + 10);
  w.Tick();
  EXPECT_FALSE(second.Killed);
  EXPECT_EQ(w.BonusLinks.Count("caw"), 1);
  EXPECT_EQ(bird.VelX, 200 * direction);
  EXPECT_EQ(bird.FrameRate, 16);
}

// One tick: the shot crosses the bird, frees its bonus, and stops in the nearer of two
// overlapping monsters behind it.
TEST(BonusBird, AShotCrossingTheBirdStillStunsTheNearerOfTwoMonstersBehindIt) {
  TBonusWorld w;
  Game.StunDuration = 7;
  TBonusBird& bird = w.AddBird(1);
  bird.VelX = 0;
  bird.SetX(300);
  bird.SetY(100);
  w.Tick();
  TEnemy& farther = w.AddMonster(304, 90);
  TEnemy& nearer = w.AddMonster(298, 90);
  TBonus* bonus = bird.Bonus;
  TCartridge& shot = w.AddShot(290, 110);
  w.Tick();
  EXPECT_EQ(bird.Bonus, nullptr);
  EXPECT_FALSE(bonus->Carried);
  EXPECT_EQ(w.BonusLinks.Count("caw"), 1);
  EXPECT_FLOAT_EQ(nearer.StunTime, 7);
  EXPECT_FLOAT_EQ(farther.StunTime, 0);
  EXPECT_TRUE(shot.Killed);
}

// A released bonus shows its released picture with that picture's own frames, hops, falls
// with gravity and rests on what it meets, whatever the frame rate.
TEST(Bonus, ReleasedItFallsOntoAPlankWithItsOwnPicture) {
  for (float dt : {0.005f, 0.1f}) {
    TBonusWorld w;
    TTile& plank = w.AddTile(tkPlatform, 100, 250, 64, 16);
    TBonus& bonus = w.ReleasedAt(3, 110, 100);
    EXPECT_EQ(bonus.ImageName, "bonus3b");
    EXPECT_EQ(bonus.FrameCount, 2);
    EXPECT_FLOAT_EQ(bonus.TimeLeft, 10);
    for (int i = 0, n = int(3 / dt); i < n; ++i) {
      w.Tick(dt);
      ASSERT_LT(bonus.Frame, 2);
    }
    EXPECT_EQ(bonus.JumpPhase, Grounded) << dt;
    EXPECT_FLOAT_EQ(bonus.Y, plank.Y - 32) << dt;
    EXPECT_FALSE(bonus.Killed);
  }
}

TEST(Bonus, WaitsTenSecondsBlinkingInTheLastFourEvenOverAGap) {
  for (bool overGap : {false, true}) {
    TBonusWorld w;
    TBonus& bonus = w.ReleasedAt(1, 600, overGap ? 500 : 300);  // the floor is at 400
    w.Run(5.9f);
    EXPECT_TRUE(bonus.Visible);
    if (!overGap) EXPECT_FLOAT_EQ(bonus.Y, TFarmerWorld::FloorY - 32);
    else EXPECT_GT(bonus.Y, 600);  // fell out of the field
    int hidden = 0;
    for (int i = 0; i < 390; ++i) {
      w.Tick();
      hidden += !bonus.Visible;
    }
    EXPECT_GT(hidden, 150);  // half of the last four seconds
    EXPECT_LT(hidden, 240);
    EXPECT_FALSE(bonus.Killed);
    for (int i = 0; i < 30 && !bonus.Killed; ++i) w.Tick();  // never past the tick that kills it
    EXPECT_TRUE(bonus.Killed);
    EXPECT_TRUE(w.BonusLinks.Applied.empty());
  }
}

// Collected, it flies to its target at 300 px/s rising to 1000 px/s and applies its effect
// once, whichever way its flight ends.
TEST(Bonus, ACollectedBonusFliesToItsPlaceAndAppliesItsEffectOnce) {
  enum TEnd { Arrival, FlightTimeOut, KilledTwice };
  for (TEnd end : {Arrival, FlightTimeOut, KilledTwice}) {
    TBonusWorld w;
    if (end == FlightTimeOut) w.BonusLinks.FlightTime = 0.5f;
    TBonus& bonus = w.ReleasedAt(6, 600, 300);
    w.Run(1.0f);
    bonus.Collect(*w.Actor);
    EXPECT_TRUE(bonus.Flying);
    EXPECT_FALSE(bonus.CanCollide);
    EXPECT_TRUE(bonus.Visible);
    EXPECT_EQ(bonus.Speed, 300);
    EXPECT_EQ(w.BonusLinks.Count("bonus"), 1);
    bonus.Collect(*w.Actor);  // a flying bonus is not collected again
    EXPECT_EQ(w.BonusLinks.Collected, std::vector<int>{6});
    if (end == KilledTwice) {
      w.Tick();
      bonus.Kill();
      bonus.Kill();
      EXPECT_EQ(w.BonusLinks.Applied, std::vector<int>{6});
      continue;
    }
    w.Run(0.3f);
    EXPECT_TRUE(w.BonusLinks.Applied.empty());
    EXPECT_GT(bonus.Speed, 300);
    // 600 px to (0, 330) at up to 1000 px/s; never past the tick that ends it.
    for (int i = 0; i < 100 && !bonus.Killed; ++i) w.Tick();
    EXPECT_TRUE(bonus.Killed) << end;
    EXPECT_EQ(w.BonusLinks.Applied, std::vector<int>{6});
    if (end == Arrival) {
      // It arrives when the next step would reach the target: within a tick's flight.
      EXPECT_NEAR(bonus.X, 0, 1000 * TFarmerWorld::Dt);
      EXPECT_NEAR(bonus.Y, 330, 1000 * TFarmerWorld::Dt);
    } else {
      EXPECT_GT(bonus.X, 100);  // stopped on the way
    }
  }
}

TEST(Bonus, TheFarmerCollectsOnlyAReleasedBonusByTouchingIt) {
  TBonusWorld w;
  TBonusBird& bird = w.AddBird(11);
  bird.VelX = 0;
  bird.SetX(w.Actor->X);
  bird.SetY(w.Actor->Y);
  w.Run(0.2f);
  EXPECT_TRUE(w.BonusLinks.Collected.empty());  // carried: out of reach
  TBonus& bonus = w.ReleasedAt(11, w.Actor->X + 10, w.Actor->Y + 20);
  w.Run(0.1f);
  EXPECT_EQ(w.BonusLinks.Collected, std::vector<int>{11});
  EXPECT_TRUE(bonus.Flying);
}

// The end-of-game picture hides the world for good: a blinking bonus never shows through.
TEST(Bonus, AHiddenBonusStaysHiddenWhileItBlinks) {
  TBonusWorld w;
  TBonus& bonus = w.ReleasedAt(1, 600, 300);
  w.Run(6.5f);
  int shown = 0;
  for (bool hidden : {false, true}) {
    bonus.Visible = !hidden;
    bonus.KeptHidden = hidden;
    for (int i = 0; i < 100; ++i) {
      w.Tick();
      w.Device.Recorder.Calls.clear();
      bonus.Paint();
      if (hidden) ASSERT_TRUE(w.Device.Recorder.Calls.empty()) << i;
      else shown += !w.Device.Recorder.Calls.empty();
    }
  }
  EXPECT_GT(shown, 30);  // it does blink back into view when nothing hides it
}

}  // namespace
}  // namespace pd
