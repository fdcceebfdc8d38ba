// The farmer in the play states: keys through the bindings, focus, the exit question and the
// lost-life pause.
#include "app/form_fixture.h"
#include "objects/actor.h"
#include "objects/enemy.h"
#include "platform/key_codes.h"

namespace pd::test {
namespace {

class FarmerStatesTest : public FormTest {
 protected:
  TActor& Farmer() { return *Form->Level->Actor; }
};

TEST_F(FarmerStatesTest, TheLevelMakesHimAtTheMapsStartAndHeLandsOnTheFloor) {
  StartPlaying();
  EXPECT_EQ(Farmer().JumpPhase, Grounded);
  EXPECT_NEAR(Farmer().X, 300, 20);
  EXPECT_FLOAT_EQ(Farmer().Health, TActor::FullHealth);
}

TEST_F(FarmerStatesTest, HeWalksWhileTheBoundKeyIsHeldAndStopsWhenTheWindowLosesFocus) {
  StartPlaying();
  const float x0 = Farmer().X;
  Form->FormKeyDown(vkRight);
  Tick(10);
  Tick(10);
  EXPECT_GT(Farmer().X, x0);
  Form->AppActivate(false);
  EXPECT_EQ(Form->KeyDown[vkRight], 0);
  Form->AppActivate(true);
  Form->LeaveState(Paused);  // losing focus paused the game
  Game.ScreenState = Playing;
  Tick(10);
  const float x1 = Farmer().X;
  Tick(10);
  EXPECT_FLOAT_EQ(Farmer().X, x1);  // the release happened elsewhere; he stands
}

TEST_F(FarmerStatesTest, KeyCodesOutsideTheKeyTableAreNeverHeld) {
  std::array<uint8_t, 256> down{};
  down.fill(1);
  TGameGlobals game;
  game.KeyCount = 4;
  game.KeyCodes = {-1, 256, 1000000, 255};
  const bool expected[] = {false, false, false, true};
  for (int action = 0; action < 4; ++action)
    EXPECT_EQ(ActionKeyHeld(down, game, action), expected[action]) << action;
  EXPECT_FALSE(ActionKeyHeld(down, game, 4));  // beyond KeyCount
  EXPECT_FALSE(ActionKeyHeld(down, game, -1));
}

TEST_F(FarmerStatesTest, AKeyHeldIntoTheExitQuestionDoesNotAnswerIt) {
  StartPlaying();
  Form->FormKeyDown(vkSpace);  // firing
  Tick();
  Release(vkEscape);
  Tick();
  ASSERT_EQ(Game.ScreenState, ExitToMenuQuestion);
  Form->FormKeyUp(vkSpace);
  Tick();
  EXPECT_EQ(Game.ScreenState, ExitToMenuQuestion);
  Release(vkSpace);  // pressed while the question is shown: yes
  Tick();
  EXPECT_EQ(Game.ScreenState, YourScore);
}

TEST_F(FarmerStatesTest, EscapeAndALostLifeInOneUpdateChangeTheStateOnce) {
  StartPlaying();
  Release(vkEscape);
  Form->LifeLost = true;
  Tick();
  EXPECT_EQ(Game.ScreenState, ExitToMenuQuestion);
  Release(vkEscape);  // no: back to play, where the lost life is taken
  Tick();
  EXPECT_EQ(Game.ScreenState, Playing);
  Tick();
  EXPECT_EQ(Game.ScreenState, LifeLostPause);
}

TEST_F(FarmerStatesTest, ClosingTheWindowDuringTheDeathPauseCostsExactlyOneLife) {
  StartPlaying();
  Farmer().SetHealth(-1);  // he dies
  ASSERT_EQ(Farmer().State, Dying);
  Form->LifeLost = true;
  Tick();
  ASSERT_EQ(Game.ScreenState, LifeLostPause);
  bool canClose = true;
  Form->FormCloseQuery(canClose);
  ASSERT_EQ(Game.ScreenState, ExitToMenuQuestion);
  Release(vkEscape);  // no
  Tick();
  ASSERT_EQ(Game.ScreenState, Playing);
  EXPECT_EQ(Form->GetLives(), 2);
  EXPECT_NE(Farmer().State, Dying);
  EXPECT_FLOAT_EQ(Farmer().Health, TActor::FullHealth);
  EXPECT_GT(Farmer().InvulnTime, 1.9f);
  for (int i = 0; i < 30; ++i) Tick(100);
  EXPECT_EQ(Game.ScreenState, Playing);
  EXPECT_EQ(Form->GetLives(), 2);
}

TEST_F(FarmerStatesTest, TheLostLifePauseRespawnsHimInvulnerable) {
  StartPlaying();
  Farmer().SetHealth(-1);
  for (int i = 0; i < 40 && Game.ScreenState == Playing; ++i) Tick(100);  // the dying animation
  ASSERT_EQ(Game.ScreenState, LifeLostPause);
  for (int i = 0; i < 25; ++i) Tick(100);
  ASSERT_EQ(Game.ScreenState, Playing);
  EXPECT_EQ(Form->GetLives(), 2);
  EXPECT_NE(Farmer().State, Dying);
  EXPECT_GT(Farmer().InvulnTime, 1.5f);
}

TEST_F(FarmerStatesTest, ALifeLostAfterTheLevelWasWonDoesNotCarryIntoTheNext) {
  StartPlaying();
  Form->LevelComplete = true;
  Tick();
  ASSERT_EQ(Game.ScreenState, StageComplete);
  Form->LifeLost = true;  // he fell off during the count
  Form->LeaveState(StageComplete);
  Form->LeaveState(Playing);
  Game.LevelNumber = 2;
  Form->EnterState(Playing);
  for (int i = 0; i < 35; ++i) Tick(100);
  EXPECT_EQ(Game.ScreenState, Playing);
  EXPECT_EQ(Form->GetLives(), 3);
}

// The last monster walks off the field while the farmer dies: the level is not won over his
// death. The life is lost first; he comes back facing the viewer and then the level is won.
TEST_F(FarmerStatesTest, TheLastMonsterGoneWhileHeDiesCostsTheLifeBeforeTheLevelIsWon) {
  TMapBytes map;
  map.Header({"1", "", "fly"}, "").Int(1).Block(0, 500, 0, 4, "floor").Int(0).Int(2)
      .Monster(300, 400, 10, -1, 1, {}).Monster(600, 400, 10, 1, 1, {});
  std::ofstream(GameDir.File("data/level1.map"), std::ios::binary)
      .write(reinterpret_cast<const char*>(map.Bytes.data()), std::streamsize(map.Bytes.size()));
  for (const char* name : {"actor_dead_l", "actor_dead_r"}) {  // eight frames: he dies for a while
    TImage dead;
    dead.Name = name;
    dead.PatternWidth = 52;
    dead.PatternHeight = 64;
    dead.PatternCount = dead.Columns = 8;
    dead.TextureWidth = 52 * 8;
    dead.TextureHeight = 64;
    dead.Texture = 1;
    Form->Images.Add(dead);
  }
  Game.LevelNumber = 1;
  Form->EnterState(Playing);
  TEnemy* monster = nullptr;
  for (int i = 0; i < Form->SpriteEngine->Count(); ++i)
    if (auto* m = dynamic_cast<TEnemy*>(Form->SpriteEngine->Sprite(i))) monster = m;
  ASSERT_NE(monster, nullptr);
  monster->MonsterSpeed = 0;  // it waits where it is
  for (int i = 0; i < 35; ++i) Tick(100);
  ASSERT_EQ(Game.ScreenState, Playing);

  Farmer().SetHealth(-1);
  monster->SetX(900);  // out at the side
  Tick(100);
  ASSERT_TRUE(Form->LevelComplete);
  EXPECT_EQ(Farmer().State, Dying);
  EXPECT_FALSE(Form->LifeLost);
  for (int i = 0; i < 40 && Game.ScreenState == Playing; ++i) Tick(100);  // the dying animation
  ASSERT_EQ(Game.ScreenState, LifeLostPause);
  for (int i = 0; i < 40 && Game.ScreenState == LifeLostPause; ++i) Tick(100);
  EXPECT_EQ(Form->GetLives(), 2);
  EXPECT_EQ(Farmer().State, Front);
  Tick(100);
  EXPECT_EQ(Game.ScreenState, StageComplete);
}

// A long-shots bonus still running when the game is over does not reach the next game: the
// first level of the new one starts with short shots and no long-shots icon.
TEST_F(FarmerStatesTest, ALongShotsBonusRunningAtGameOverDoesNotReachTheNextGame) {
  AddImage("bonus6b", 32, 32);
  auto startGame = [this] {
    Click("b_mainmenu_startgame");
    Click("b_choosedif_easy");
    Click("b_prehistory_start");  // the story skipped: the level and how to play
    for (int i = 0; i < 20 && !Form->ControlVisible("m_howtoplay"); ++i) Tick(100);
    Key(vkReturn);
    Tick(100);
    ASSERT_EQ(Game.ScreenState, Playing);
  };
  Form->EnterState(MainMenu);
  startGame();
  Form->Level->ApplyBonus(6);  // long shots reach their icon
  Tick(100);
  ASSERT_GT(Form->Level->LongShotsTime, 0);
  ASSERT_EQ(Game.ShotLife, 100);

  Form->SetLives(1);
  Farmer().SetHealth(-1);
  for (int i = 0; i < 100 && Game.ScreenState != YourScore; ++i) Tick(100);  // dying, game over
  ASSERT_EQ(Game.ScreenState, YourScore);
  for (int i = 0; i < 3; ++i) Tick(100);
  Key(vkReturn);  // the score of 0 is counted up at once
  Tick(100);
  ASSERT_EQ(Game.ScreenState, EnterCountry);
  Form->SetControlCaption("e_ycountry", "Chile");
  Key(vkReturn);
  Tick(100);
  ASSERT_EQ(Game.ScreenState, SendScoreQuestion);
  Key(vkEscape);  // no
  Tick(100);
  ASSERT_EQ(Game.ScreenState, MainMenu);

  startGame();
  EXPECT_EQ(Form->Level->LongShotsTime, 0);
  EXPECT_EQ(Game.ShotLife, 0.6f);
  Canvas().Calls.clear();
  Tick(100);
  for (const TDrawCall& c : Canvas().Calls) EXPECT_NE(c.Name, "bonus6b");
  EXPECT_EQ(Game.ShotLife, 0.6f);
}

}  // namespace
}  // namespace pd::test

namespace pd::test {
namespace {

TEST_F(FarmerStatesTest, PAndPauseBoundAsActionsDoNotPauseButF1Does) {
  StartPlaying();
  Game.KeyCodes[3] = 'P';
  Game.KeyCodes[2] = vkPause;
  for (uint8_t key : {uint8_t('P'), uint8_t(vkPause)}) {
    Release(key);
    Tick();
    EXPECT_EQ(Game.ScreenState, Playing) << int(key);
  }
  Release(vkF1);
  Tick();
  EXPECT_EQ(Game.ScreenState, Paused);
  Game.KeyCodes = Game.DefaultKeyCodes;
  Release('P');  // unbound, it pauses and unpauses as ever
  Tick();
  EXPECT_EQ(Game.ScreenState, Playing);
}

}  // namespace
}  // namespace pd::test
