/*
 * Checks how the main window answers a request to close. Outside the exit promotion the request
 * becomes a question or is ignored. The promotion lets the window close only once its countdown
 * reaches 0. Losing focus during play pauses it, and a device that fails to start ends the program
 * after one message.
 */
#include "app/form_fixture.h"

namespace pd::test {
namespace {

class CloseQueryTest : public FormTest {};

TEST_F(CloseQueryTest, CloseRequestsTurnIntoQuestions) {
  struct Case {
    uint8_t State;
    uint8_t After;
  };
  // Menu screens ask whether to leave the game, play screens ask whether to return to the menu,
  // and the rest keep their state; the close itself is refused in every case.
  const Case table[] = {
      {MainMenu, ExitGameQuestion}, {Help, ExitGameQuestion}, {Options, ExitGameQuestion},
      {HighScores, ExitGameQuestion}, {ClearHighScoresQuestion, ExitGameQuestion},
      {ChooseDifficulty, ExitGameQuestion}, {CreatePlayer, ExitGameQuestion},
      {ChangePlayer, ExitGameQuestion}, {DeletePlayerQuestion, ExitGameQuestion},
      {SoundOptions, ExitGameQuestion}, {GraphicsOptions, ExitGameQuestion},
      {ControlOptions, ExitGameQuestion}, {Playing, ExitToMenuQuestion}, {Paused, ExitToMenuQuestion},
      {LifeLostPause, ExitToMenuQuestion}, {LevelCaption, ExitToMenuQuestion},
      {LogoScreen, LogoScreen}, {ExitGameQuestion, ExitGameQuestion}, {YourScore, YourScore},
      {GameOver, GameOver}, {Story, Story}, {FirstPlayerName, FirstPlayerName}};
  for (const Case& c : table) {
    Game.ScreenState = c.State;
    bool canClose = true;
    Form->FormCloseQuery(canClose);
    EXPECT_FALSE(canClose) << int(c.State);
    EXPECT_EQ(Game.ScreenState, c.After) << int(c.State);
  }
}

TEST_F(CloseQueryTest, ExitPromotionClosesOnlyAfterTheCountdown) {
  Form->ShareScreen->HasContent = true;
  Form->ShareScreen->Countdown = 2;
  Form->EnterState(ExitPromotion);
  bool canClose = true;
  Form->FormCloseQuery(canClose);
  EXPECT_FALSE(canClose);
  // Starting from 2, the third tick finds the countdown at 0 and leaves it there, and only then is
  // the close request granted.
  Form->Timer1Timer();
  Form->Timer1Timer();
  Form->Timer1Timer();  // stops at 0
  EXPECT_EQ(Form->ShareScreen->Countdown, 0);
  Form->FormCloseQuery(canClose);
  EXPECT_TRUE(canClose);
}

TEST_F(CloseQueryTest, CountdownRunsOnlyInTheExitPromotion) {
  Form->ShareScreen->Countdown = 5;
  Game.ScreenState = MainMenu;
  Form->Timer1Timer();
  EXPECT_EQ(Form->ShareScreen->Countdown, 5);
}

TEST_F(CloseQueryTest, WithoutPromotionContentTheWindowClosesAtOnce) {
  // With no promotion content, entering the state asks the host to close exactly once.
  Form->EnterState(ExitPromotion);
  EXPECT_EQ(Host.CloseRequests, 1);
  EXPECT_TRUE(Host.Closed);
}

TEST_F(CloseQueryTest, KeysCloseThePromotionOnceCountedDown) {
  Form->ShareScreen->HasContent = true;
  Form->ShareScreen->Countdown = 1;
  Form->EnterState(ExitPromotion);
  // With the countdown still at 1, a released space does nothing; one timer tick brings it to 0,
  // and the same key then closes the window.
  Release(' ');
  Tick();
  EXPECT_FALSE(Host.Closed);
  Form->Timer1Timer();
  Release(' ');
  Tick();
  EXPECT_TRUE(Host.Closed);
}

TEST_F(CloseQueryTest, FocusLossDuringPlayPauses) {
  Game.ScreenState = Playing;
  Form->AppActivate(false);
  EXPECT_EQ(Game.ScreenState, Paused);
  Game.ScreenState = Playing;
  Form->FormHide();
  EXPECT_EQ(Game.ScreenState, Paused);
  Game.ScreenState = MainMenu;
  Form->AppActivate(false);
  EXPECT_EQ(Game.ScreenState, MainMenu);
}

TEST(DeviceFailureTest, ShowsTheErrorOnceAndNeverRunsTheClock) {
  ResetGameGlobals();
  TTestHost host;
  // The host refuses to create the device, so the timer stays off even after activation; the
  // message count is checked once the window is destroyed.
  host.DeviceCreates = false;
  {
    TForm1 form(host);
    EXPECT_FALSE(form.Timer.Enabled);
    form.AppActivate(true);
    EXPECT_FALSE(form.Timer.Enabled);
  }
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0], L1251("Грядочный переполох") + "|Failed to initialize device!");
  EXPECT_TRUE(host.IsTerminated);
  EXPECT_EQ(host.DeviceImpl.Frames, 0);
  ResetGameGlobals();
}

}  // namespace
}  // namespace pd::test
