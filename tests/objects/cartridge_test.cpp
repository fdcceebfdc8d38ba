/*
 * Checks how a seed shot behaves in a farmer world: which monster it stuns, which bonus carriers
 * it frees, when it dies from age or leaving the field, and which side its target mask lets it
 * hurt. It also checks how long star and spray bursts last. Each test builds a fresh world, places
 * sprites, then steps it with Tick, which purges killed sprites before moving the rest, so a
 * shot's hit shows in the same tick.
 */
#include <gtest/gtest.h>

#include "objects/bonus_hooks.h"
#include "objects/bursts.h"
#include "objects/farmer_fixture.h"
#include "objects/particle_sprite.h"

namespace pd {
namespace {

using test::TFarmerWorld;

// A bonus bird as a shot sees it: a box that counts its releases.
class TTestCarrier : public TPlayerSprite, public TBonusCarrier {
 public:
  using TPlayerSprite::TPlayerSprite;
  // Counts the calls a shot makes to Release, so a test can tell one release from none or two.
  int Releases = 0;
  void Release() override { ++Releases; }
  void Advance(float) override {}
};

// Defaults match the fixture: a 0.6 s life, 400 px/s to the right, hitting monsters only.
TCartridge& AddShot(TFarmerWorld& w, float x, float y, float life = 0.6f, float vx = 400,
                    int targets = TCartridge::TargetMonsters) {
  return w.AddShot(x, y, life, vx, targets);
}

// Both creation orders are run, so the choice of monster cannot come from sprite order. The shot
// starts at x 100, so the monster at 110 is nearer than the one at 118.
TEST(Shot, StunsOnlyTheMonsterNearestToWhereItStarted) {
  for (bool nearerFirst : {true, false}) {
    TFarmerWorld w;
    Game.StunDuration = 7;
    TEnemy* nearer = nullptr;
    TEnemy* farther = nullptr;
    if (nearerFirst) nearer = &w.AddMonster(110, 100);
    farther = &w.AddMonster(118, 100);
    if (!nearerFirst) nearer = &w.AddMonster(110, 100);
    nearer->State = WalkLeft;
    TCartridge& shot = AddShot(w, 100, 120);
    w.Tick();
    EXPECT_FLOAT_EQ(nearer->StunTime, 7) << nearerFirst;
    EXPECT_EQ(nearer->State, StunnedLeft);
    EXPECT_FLOAT_EQ(farther->StunTime, 0) << nearerFirst;
    EXPECT_TRUE(shot.Killed);
    // A monster from AddMonster is 40 wide by default, so its middle is 110 + 20.
    EXPECT_FLOAT_EQ(shot.X, 110 + 20);  // it stops in the monster's middle
  }
}

// The carrier's box (100..164) and the monster at 112 both overlap the shot at 96 in one tick. The
// carrier releases once and the monster is still stunned.
TEST(Shot, FreesACarriersBonusAndStillStunsAMonsterBehindIt) {
  TFarmerWorld w;
  auto& carrier = w.Engine.Create<TTestCarrier>();
  carrier.CanCollide = true;
  carrier.CollideMode = cmRectangle;
  carrier.CollideRect = {100, 100, 164, 148};
  TEnemy& monster = w.AddMonster(112, 100);
  TCartridge& shot = AddShot(w, 96, 120);
  w.Tick();
  EXPECT_EQ(carrier.Releases, 1);
  EXPECT_TRUE(monster.Stunned());
  EXPECT_TRUE(shot.Killed);
}

TEST(Shot, ExpiredOrOutsideTheFieldItHitsNothing) {
  {
    TFarmerWorld w;
    TEnemy& monster = w.AddMonster(110, 100);
    // 0.005 s is less than the fixture's 0.01 s tick.
    TCartridge& shot = AddShot(w, 100, 120, 0.005f);  // its life ends in this tick
    w.Tick();
    EXPECT_TRUE(shot.Killed);
    EXPECT_FALSE(monster.Stunned());
  }
  struct TCase { float X, Y, Vx; };
  // At 400 px/s a tick moves 4 px. The right case reaches 802; the left case's 16-px box ends at 2
  // and then at -2.
  const TCase leaving[] = {{798, 300, 400}, {-14, 300, -400}};  // just past 800 or 0 after 4 px
  for (const TCase& c : leaving) {
    TFarmerWorld w;
    TCartridge& shot = AddShot(w, c.X, c.Y, 100, c.Vx);
    w.Tick();
    EXPECT_TRUE(shot.Killed) << c.X;  // long before its 100 s are up
  }
}

TEST(Shot, AMonsterShotHurtsTheFarmerUnlessHeIsInvulnerable) {
  for (bool invulnerable : {false, true}) {
    TFarmerWorld w;
    TActor& a = *w.Actor;
    a.InvulnTime = invulnerable ? 1.5f : 0;
    TCartridge& shot = AddShot(w, a.X - 10, a.Y + 20, 0.6f, 400, TCartridge::TargetPlayer);
    w.Tick();
    EXPECT_EQ(shot.Killed, !invulnerable);
    EXPECT_FLOAT_EQ(a.Health, invulnerable ? TActor::FullHealth : TActor::FullHealth - 1.0f);
    if (!invulnerable) {
      // The tolerance of 0.011 allows one 0.01 s tick to have passed since the hit set the time to
      // 2.
      EXPECT_NEAR(a.InvulnTime, 2.0f, 0.011f);
    }
  }
}

// Each shot overlaps the side its mask leaves out, so neither hits and neither dies.
TEST(Shot, PlayerShotsPassTheFarmerAndMonsterShotsPassMonsters) {
  TFarmerWorld w;
  TEnemy& monster = w.AddMonster(110, 100);
  TCartridge& shot = AddShot(w, 100, 120, 0.6f, 400, TCartridge::TargetPlayer);
  TCartridge& seed = AddShot(w, w.Actor->X - 10, w.Actor->Y + 20);
  w.Tick();
  EXPECT_FALSE(monster.Stunned());
  EXPECT_FALSE(shot.Killed);
  EXPECT_FALSE(seed.Killed);
  EXPECT_FLOAT_EQ(w.Actor->Health, TActor::FullHealth);
}

// Seven stars start inside a 20x20 square at (100, 200), moving up or not at all, with a downward
// pull of at least 50.
TEST(Bursts, StarsDriftAndVanishAfterTwoSeconds) {
  TFarmerWorld w;
  StarBurst(w.Engine, 100, 200);
  ASSERT_EQ(w.CountOf<TParticleSprite>(), 7);
  for (int i = 0; i < w.Engine.Count(); ++i) {
    auto* star = dynamic_cast<TParticleSprite*>(w.Engine.Sprite(i));
    if (!star) continue;
    EXPECT_EQ(star->ImageName, "Star");
    EXPECT_EQ(star->Z(), 5);
    EXPECT_FLOAT_EQ(star->ScaleX, 1.2f);
    EXPECT_TRUE(star->X >= 100 && star->X < 120 && star->Y >= 200 && star->Y < 220);
    EXPECT_LE(star->VelocityY, 0);
    EXPECT_GE(star->AccelY, 50);
  }
  // 190 ticks stay under the 2 s lifetime; the next 20 pass it.
  w.Run(1.9f);
  EXPECT_EQ(w.CountOf<TParticleSprite>(), 7);
  w.Run(0.2f);
  EXPECT_EQ(w.CountOf<TParticleSprite>(), 0);
}

// The sparks lose 3 alpha per update at either frame time. 85 updates take 255 down to 0, and the
// 86th removes them.
TEST(Bursts, SpraySparksFadeByThreePerUpdateWhateverTheFrameTime) {
  for (float dt : {0.005f, 0.02f}) {
    TFarmerWorld w;
    SprayBurst(w.Engine, 100, 200);
    ASSERT_EQ(w.CountOf<TSpray>(), 16);
    for (int i = 0; i < 85; ++i) w.Tick(dt);  // 255 / 3 updates: alpha 0, still there
    EXPECT_EQ(w.CountOf<TSpray>(), 16) << dt;
    w.Tick(dt);
    EXPECT_EQ(w.CountOf<TSpray>(), 0) << dt;
  }
}

}  // namespace
}  // namespace pd
