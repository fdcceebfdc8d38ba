/*
 * Checks what the level draws for its heads-up display by loading the sample map, calling
 * DrawLevel and inspecting the draw calls the recording device captured. THudWorld clears the
 * recorder after loading, so each test sees only the frames it draws itself, and looks calls up by
 * image or font name plus text. The cases cover text placement and colour, draw order, hearts
 * against health and lives, the timed bonus icons and their seconds, cloud top-ups and a level
 * that was never loaded.
 */
#include <gtest/gtest.h>

#include "level/level_fixture.h"
#include "objects/actor.h"
#include "platform/text_util.h"

namespace pd {
namespace {

using test::TLevelWorld;

struct THudWorld : TLevelWorld {
  THudWorld() {
    WriteMap(1, SampleLevel());
    Level.LoadLevel(1);
    Device.Recorder.Calls.clear();
  }
  // Returns the first recorded call matching both name and text, or nullptr. The empty default
  // text is what image draws carry, so Find("heart") finds sprites and not texts.
  const TDrawCall* Find(const std::string& name, const std::string& text = {}) const {
    for (const TDrawCall& c : Device.Recorder.Calls)
      if (c.Name == name && c.Text == text) return &c;
    return nullptr;
  }
  // Counts calls by name alone, whatever their text, for sprites drawn several times such as
  // hearts.
  int Count(const std::string& name) const {
    int n = 0;
    for (const TDrawCall& c : Device.Recorder.Calls) n += c.Name == name;
    return n;
  }
};

TEST(Hud, TextsAreCentredOnTheirColumnsWithTheGradient) {
  THudWorld w;
  Game.LevelNumber = 3;
  w.ScoreText = EncodeNumber(12345);
  w.LivesText = EncodeNumber(2);
  w.Level.MonsterCount = 5;
  w.Level.DrawLevel();
  // Each expected X is the column centre minus half the text width at 10 px per character:
  // "Уровень" has 7 characters, 70 px, so 120 - 35 = 85. Labels sit at Y 526 and values at 558.
  struct TCase { const char* Text; float X, Y; };
  // Every character is 10 px wide in the test font.
  const TCase cases[] = {
      {"Уровень", 120 - 35, 526}, {"3", 120 - 5, 558},     {"Очки", 310 - 20, 526},
      {"12345", 310 - 25, 558},   {"Жизни", 510 - 25, 526}, {"2", 510 - 5, 558},
      {"Монстры", 680 - 35, 526}, {"5", 680 - 5, 558},
  };
  for (const TCase& c : cases) {
    const TDrawCall* call = w.Find("tfont", L1251(c.Text));
    ASSERT_NE(call, nullptr) << c.Text;
    EXPECT_FLOAT_EQ(call->X, c.X) << c.Text;
    EXPECT_FLOAT_EQ(call->Y, c.Y) << c.Text;
    // Every HUD text shares the same top-to-bottom two-colour gradient and is blended.
    EXPECT_EQ(call->Colors, TColor4::Vertical(0xFFFFFFFFu, 0xFF00FFFFu));
    EXPECT_EQ(call->Fx, fxBlend);
  }
}

TEST(Hud, DrawsTheBackgroundOpaqueFirstThenSpritesThenTexts) {
  THudWorld w;
  w.Level.DrawLevel();
  const auto& calls = w.Device.Recorder.Calls;
  ASSERT_FALSE(calls.empty());
  // The background goes first, unblended, at X 0, so it covers everything drawn before it in the
  // frame.
  EXPECT_EQ(calls[0].Name, "bg_morning");
  EXPECT_EQ(calls[0].Fx, fxNone);
  EXPECT_EQ(calls[0].X, 0);
  EXPECT_EQ(calls[1].Name, "cloud1");  // the clouds are furthest behind
  EXPECT_EQ(calls.back().Text, "5");   // the monster count (the sample has five) comes last
}

TEST(Hud, HeartsFollowTheTruncatedHealthWhileThereAreLives) {
  struct TCase { float Health; int Lives; bool Shown; int Hearts; };
  // Hearts equal the integer part of health: 1.999 gives 1, 0.99 gives 0 and 2.5 gives 2. Zero
  // lives or ShowHearts false draw none, even at 1.999.
  const TCase cases[] = {{1.999f, 3, true, 1}, {0.99f, 3, true, 0}, {2.5f, 3, true, 2},
                         {1.999f, 0, true, 0}, {1.999f, 3, false, 0}};
  for (const TCase& c : cases) {
    THudWorld w;
    ASSERT_NE(w.Level.Actor, nullptr);  // the level made him
    w.Level.Actor->Health = c.Health;
    w.LivesText = EncodeNumber(c.Lives);
    w.Level.ShowHearts = c.Shown;
    w.Level.DrawLevel();
    EXPECT_EQ(w.Count("heart"), c.Hearts) << c.Health;
    if (c.Hearts > 0) {
      // All hearts share Y 20 and are blended.
      EXPECT_FLOAT_EQ(w.Find("heart")->Y, 20);
      EXPECT_EQ(w.Find("heart")->Fx, fxBlend);
    }
    if (c.Hearts == 2) {
      EXPECT_FLOAT_EQ(w.Find("heart")->X, 50);  // drawn from the last one
    }
  }
}

TEST(Hud, NoHeartsWithoutAPlayer) {
  THudWorld w;
  w.Level.Actor->Kill();
  w.Engine.PurgeKilled();
  // DrawLevel must then cope with a null Actor and simply draw no hearts.
  EXPECT_EQ(w.Level.Actor, nullptr);  // the level forgets a freed farmer
  w.Level.DrawLevel();
  EXPECT_EQ(w.Count("heart"), 0);
}

TEST(Hud, TimedBonusIconsShowTheirSecondsWhileRunningAndShown) {
  // Member pointers let one loop test each timer and flag pair. The icons stack down the left edge
  // 45 px apart: 330, 375, 420, 465.
  struct TCase { float TGameLevel::*Timer; bool TGameLevel::*Shown; const char* Image; float Y; };
  const TCase cases[] = {
      {&TGameLevel::LongShotsTime, &TGameLevel::ShowLongShots, "bonus6b", 330},
      {&TGameLevel::NoFireTime, &TGameLevel::ShowNoFire, "bonus14b", 375},
      {&TGameLevel::SlowMonstersTime, &TGameLevel::ShowSlowMonsters, "bonus12b", 420},
      {&TGameLevel::FastPlayerTime, &TGameLevel::ShowFastPlayer, "bonus11b", 465},
  };
  for (const TCase& c : cases) {
    THudWorld w;
    // 2.04 is shown as "2.0", drawn 40 px right of the icon and 30 px below it.
    w.Level.*c.Timer = 2.04f;
    w.Level.DrawLevel();
    const TDrawCall* icon = w.Find(c.Image);
    ASSERT_NE(icon, nullptr) << c.Image;
    EXPECT_FLOAT_EQ(icon->X, 0);
    EXPECT_FLOAT_EQ(icon->Y, c.Y);
    const TDrawCall* seconds = w.Find("small", "2.0");
    ASSERT_NE(seconds, nullptr) << c.Image;
    EXPECT_FLOAT_EQ(seconds->X, 40);
    EXPECT_FLOAT_EQ(seconds->Y, c.Y + 30);

    // While the collected bonus flies to its place the icon is hidden; at 0 it is gone.
    w.Device.Recorder.Calls.clear();
    w.Level.*c.Shown = false;
    w.Level.DrawLevel();
    EXPECT_EQ(w.Find(c.Image), nullptr);
    w.Level.*c.Shown = true;
    // A shown flag alone is not enough: a timer at 0 also hides the icon.
    w.Level.*c.Timer = 0;
    w.Level.DrawLevel();
    EXPECT_EQ(w.Find(c.Image), nullptr);
  }
}

TEST(Hud, SecondsAreFormattedWithOneDecimal) {
  struct TCase { float Time; const char* Text; };
  // One decimal, rounded: 0.04 gives "0.0", 39.96 rounds up to "40.0" and a whole 7 still gets
  // "7.0".
  const TCase cases[] = {{12.5f, "12.5"}, {0.04f, "0.0"}, {39.96f, "40.0"}, {7, "7.0"}};
  for (const TCase& c : cases) {
    THudWorld w;
    w.Level.LongShotsTime = c.Time;
    w.Level.DrawLevel();
    EXPECT_NE(w.Find("small", c.Text), nullptr) << c.Time;
  }
}

TEST(Hud, ALevelWithTooFewCloudsGetsOneMorePerFrame) {
  THudWorld w;
  w.Level.CloudCount = 2;  // two drifted away
  w.Level.DrawLevel();
  // One more cloud per draw: 2 becomes 3. Two further draws reach only 4, so the count stops
  // rising there.
  EXPECT_EQ(w.Level.CloudCount, 3);
  w.Level.DrawLevel();
  w.Level.DrawLevel();
  EXPECT_EQ(w.Level.CloudCount, 4);
}

TEST(Hud, NothingIsDrawnWithoutALevel) {
  test::TLevelWorld w;
  w.Level.DrawLevel();
  // A world with no loaded level records no draw calls at all.
  EXPECT_TRUE(w.Device.Recorder.Calls.empty());
}

}  // namespace
}  // namespace pd
