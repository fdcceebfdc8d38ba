// The farmer in the play states: keys through the bindings, focus, the exit question and the
// lost-life pause.
#include "app/form_fixture.h"
#include "objects/actor.h"
#include "platform/key_codes.h"

namespace pd::test {
namespace {

class FarmerStatesTest : public FormTest {
 protected:
  void StartPlaying() {
    Game.LevelNumber = 1;
    Form->EnterState(Playing);
    for (int i = 0; i < 35; ++i) Tick(100);
    ASSERT_EQ(Game.ScreenState, Playing);
    ASSERT_NE(Form->Level->Actor, nullptr);
  }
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
