/*
 * Tests how the form builds and clears its game world as states change. Start-up makes the sprite
 * engine, the cursor, the level and the logo sprite, whose alpha follows the form's fade until the
 * main menu removes it. Menus and the end of the game fill the level with clouds. Play hides the
 * cursor while its overlays show it, and leaving play empties the engine except for the cursor.
 */
#include "app/form_fixture.h"
#include "objects/actor.h"
#include "objects/cloud.h"
#include "objects/cursor.h"
#include "objects/menu_sprite.h"
#include "platform/key_codes.h"

namespace pd::test {
namespace {

class WorldLinksTest : public FormTest {
 protected:
  // Killed clouds can still sit in the engine until they are purged, so only living ones are
  // counted.
  int Clouds() const {
    int n = 0;
    for (int i = 0; i < Form->SpriteEngine->Count(); ++i)
      n += dynamic_cast<TCloud*>(Form->SpriteEngine->Sprite(i)) && !Form->SpriteEngine->Sprite(i)->Killed;
    return n;
  }
};

TEST_F(WorldLinksTest, StartUpMakesTheEngineCursorLevelAndLogo) {
  ASSERT_TRUE(Form->SpriteEngine);
  ASSERT_NE(Form->Cursor, nullptr);
  ASSERT_TRUE(Form->Level);
  EXPECT_EQ(Form->Cursor->HotX, 13);
  EXPECT_EQ(Form->Cursor->HotY, 3);
  EXPECT_EQ(Form->Cursor->Z(), 1000);
  EXPECT_EQ(Form->GetScore(), 0);
  ASSERT_NE(Form->Logo, nullptr);
  EXPECT_EQ(Form->Logo->Alpha, 0);
  EXPECT_EQ(Form->Logo->ImageName, "logo");
}

TEST_F(WorldLinksTest, TheLogoFadesWithTheTicksAndGoesWithItsState) {
  Game.PlayerCount = 1;
  TMenuSprite* logo = Form->Logo;
  for (int i = 0; i < 60; ++i) Tick();
  EXPECT_EQ(logo->Alpha, Form->LogoAlpha);
  // The alpha rises by 3 a tick from tick 31, so 30 ticks give 3 × 30 = 90.
  EXPECT_EQ(logo->Alpha, 3 * 30);  // ticks 31 to 60
  for (int i = 0; i < 340; ++i) Tick();
  EXPECT_EQ(Game.ScreenState, MainMenu);
  EXPECT_EQ(Form->Logo, nullptr);
  for (int i = 0; i < Form->SpriteEngine->Count(); ++i)  // purged by the menu's frame
    EXPECT_EQ(dynamic_cast<TMenuSprite*>(Form->SpriteEngine->Sprite(i)), nullptr);
}

TEST_F(WorldLinksTest, TheMainMenuBringsNineCloudsAndKeepsAddingUpToTwenty) {
  Form->EnterState(MainMenu);
  EXPECT_EQ(Form->Level->CloudCount, 9);
  EXPECT_EQ(Clouds(), 9);
  // An exact 20 after 30 ticks checks both that clouds are added and that they stop at twenty.
  for (int i = 0; i < 30; ++i) Tick();
  EXPECT_EQ(Form->Level->CloudCount, 20);
  for (int i = 0; i < Form->SpriteEngine->Count(); ++i) {
    if (auto* c = dynamic_cast<TCloud*>(Form->SpriteEngine->Sprite(i))) {
      EXPECT_EQ(c->ImageName, "fly");
    }
  }
}

TEST_F(WorldLinksTest, TheCursorFollowsTheMouseByItsHotSpot) {
  Form->OnMouseMove(0, 200, 150);
  Tick();
  // The cursor is placed so its hot spot (13, 3) sits on the pointer: 200 - 13 = 187 and 150 - 3 =
  // 147.
  EXPECT_FLOAT_EQ(Form->Cursor->X, 187);
  EXPECT_FLOAT_EQ(Form->Cursor->Y, 147);
}

class CursorStartTest : public WorldLinksTest {
 protected:
  // The pointer is set before the base SetUp makes the form, so the cursor starts at 300 - 13, 200
  // - 3.
  void SetUp() override {
    Host.PointerOver = true;
    Host.PointerX = 300, Host.PointerY = 200;
    WorldLinksTest::SetUp();
  }
};

TEST_F(CursorStartTest, TheCursorStartsWhereThePointerIs) {
  EXPECT_FLOAT_EQ(Form->Cursor->X, 287);
  EXPECT_FLOAT_EQ(Form->Cursor->Y, 197);
}

TEST_F(WorldLinksTest, PlayHidesTheCursorAndItsOverlaysShowIt) {
  Game.LevelNumber = 1;
  Form->EnterState(Playing);
  EXPECT_FALSE(Form->Cursor->Visible);
  EXPECT_TRUE(Form->Level->Active);
  // EnterState(Playing) leaves the level caption as the state; setting Playing directly lets the
  // next tick handle Escape the way play does.
  Game.ScreenState = Playing;
  Release(vkEscape);
  Tick();
  EXPECT_EQ(Game.ScreenState, ExitToMenuQuestion);
  EXPECT_TRUE(Form->Cursor->Visible);
  Release(vkEscape);
  Tick();
  EXPECT_FALSE(Form->Cursor->Visible);
  Release('P');
  Tick();
  EXPECT_TRUE(Form->Cursor->Visible);
}

TEST_F(WorldLinksTest, LeavingPlayClearsTheLevelButNotTheCursor) {
  Game.LevelNumber = 1;
  Form->EnterState(Playing);
  EXPECT_EQ(Form->Level->CloudCount, 4);
  Form->LeaveState(Playing);
  // Only the cursor survives; the level's sprites, its clouds included, are gone.
  ASSERT_EQ(Form->SpriteEngine->Count(), 1);
  EXPECT_EQ(Form->SpriteEngine->Sprite(0), Form->Cursor);
}

TEST_F(WorldLinksTest, TheEndOfTheGameReplacesTheLevelWithNineClouds) {
  Game.LevelNumber = 1;
  Form->EnterState(Playing);
  Game.ScreenState = Playing;
  Form->EnterState(EndOfGame);
  // After 43 ticks of 100 ms the end picture is up, as EndGameShown checks.
  for (int i = 0; i < 43; ++i) Tick(100);
  ASSERT_TRUE(Form->EndGameShown);
  EXPECT_EQ(Form->Level->Background, nullptr);
  EXPECT_EQ(Form->Level->CloudCount, 9);
  EXPECT_NE(Form->SpriteEngine->IndexOf(Form->Cursor), -1);  // the cursor is left alone
}

// The end-of-game picture hides the level for good: the farmer blinking after a hit does not
// come back into view over it.
TEST_F(WorldLinksTest, TheEndOfTheGameKeepsBlinkingSpritesHidden) {
  for (std::string_view name : ActorImages) AddImage(std::string(name), 52, 64);
  Game.LevelNumber = 1;
  Form->EnterState(Playing);
  Game.ScreenState = Playing;
  // An invulnerability time after a hit makes the farmer blink.
  Form->Level->Actor->InvulnTime = 10;
  Form->EnterState(EndOfGame);
  for (int i = 0; i < 43; ++i) Tick(100);
  ASSERT_TRUE(Form->EndGameShown);
  int farmerDrawn = 0;
  // Forty frames of 50 ms, two seconds in all, are each checked for any actor image drawn.
  for (int i = 0; i < 40; ++i) {
    Canvas().Calls.clear();
    Tick(50);
    for (const std::string& name : Canvas().Names())
      for (std::string_view image : ActorImages) farmerDrawn += name == image;
  }
  EXPECT_EQ(farmerDrawn, 0);
}

TEST_F(WorldLinksTest, ScoreAndLivesAreKeptOnlyEncoded) {
  Form->SetScore(1234567890);
  Form->SetLives(2);
  EXPECT_EQ(Form->GetScore(), 1234567890);
  EXPECT_EQ(Form->GetLives(), 2);
  // The stored text holds no plain run of the score's digits, and it is 16 bytes long.
  EXPECT_EQ(Form->ScoreText.find("1234"), std::string::npos);
  EXPECT_EQ(Form->ScoreText.size(), 16u);
}

TEST_F(WorldLinksTest, StartingALevelResetsTheTimedBonusesButTheLongShots) {
  // The bonuses and speed factors are set away from their reset values so that the reset shows;
  // LongShotsTime keeps its 7 through the level start.
  Form->Level->SlowMonstersTime = Form->Level->FastPlayerTime = Form->Level->NoFireTime = 5;
  Form->Level->LongShotsTime = 7;
  Game.PlayerSpeedFactor = Game.MonsterSpeedFactor = 0.4f;
  Game.LevelNumber = 2;
  Form->EnterState(Playing);
  EXPECT_EQ(Form->Level->SlowMonstersTime, 0);
  EXPECT_EQ(Form->Level->FastPlayerTime, 0);
  EXPECT_EQ(Form->Level->NoFireTime, 0);
  EXPECT_EQ(Form->Level->LongShotsTime, 7);
  EXPECT_EQ(Game.PlayerSpeedFactor, 1);
  EXPECT_EQ(Game.MonsterSpeedFactor, 1);
}

}  // namespace
}  // namespace pd::test
