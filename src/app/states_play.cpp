// The states around play: the level itself, its overlays, captions and the end of a game.
#include "app/main_window.h"
#include "app/random.h"
#include "platform/key_codes.h"

namespace pd {
namespace {
constexpr int LastLevel = 20;
constexpr float GameOverScreenDelay = 1.0f, GameOverDuration = 5.0f;
constexpr float LifeLostDuration = 2.2f;
constexpr float LevelCaptionDuration = 3.0f;
constexpr float EndGamePictureAt = 4.0f, EndGameDuration = 9.0f;
constexpr float HowToPlayDelay = 1.0f;
constexpr int EndGameClouds = 9;

// "P" and Pause pause only while no action is bound to them; F1 always does.
bool PauseKeyReleased(const std::array<uint8_t, 256>& released) {
  auto bound = [](int key) {
    for (int i = 0; i < Game.KeyCount && i < int(Game.KeyCodes.size()); ++i)
      if (Game.KeyCodes[size_t(i)] == key) return true;
    return false;
  };
  return released[vkF1] || (released['P'] && !bound('P')) || (released[vkPause] && !bound(vkPause));
}
}  // namespace

// 0: back to the main menu? Shown over the level, which stays loaded.
void TForm1::Enter0() {
  GuiEnter(ExitToMenuQuestion, "scr_exittomm");
  SetCursorVisible(true);
  // Space held to fire, then Esc: letting go of Space must not end the game.
  HeldBeforeQuestion = KeyDown;
}
void TForm1::Update0() {
  // Escape wins over Enter in the same tick; keys held since before the question do not answer.
  if (QuestionReleased(vkEscape)) ExitToMenuNo(nullptr);
  else if (QuestionReleased(vkReturn) || QuestionReleased(vkSpace)) ExitToMenuYes(nullptr);
  Render();
}
void TForm1::Leave0() { HideScreen("scr_exittomm"); }

// 11: playing.
void TForm1::Enter11() {
  Game.ScreenState = Playing;
  SetCursorVisible(false);
  PrepareLevelStart();
  LifeLost = false;  // a life lost after the level was won (falling off during the count) is forgiven
  if (!LoadLevel()) return;  // nothing to play: the next tick goes back to the main menu
  StateTime = 0;
  EnterState(LevelCaption);
}
void TForm1::Update11() {
  // One change of state per update: a question or pause screen is never left up while
  // another state carries on beneath it.
  if (Released(vkEscape)) {
    PlaySound("check");
    EnterState(ExitToMenuQuestion);
  } else if (PauseKeyReleased(KeyReleased)) {
    PlaySound("check");
    EnterState(Paused);
  } else if (LifeLost) {
    EnterState(GetLives() < 2 ? GameOver : LifeLostPause);
  } else if (LevelComplete && !PlayerDying()) {
    // The last monster gone while the farmer dies: the life is lost first (he comes back
    // after the pause, or the game is over), then the level is won.
    EnterState(Game.LevelNumber < LastLevel ? StageComplete : EndOfGame);
  }
  Render();
}
void TForm1::Leave11() { ClearLevel(); }

// 12: game over; the screen appears after a second, the score after five.
void TForm1::Enter12() {
  StateTime = 0;
  Game.ScreenState = GameOver;
  StopSong(TSong::Level);
  StartSong(TSong::End);
  PlaySound("gameover");
}
void TForm1::Update12() {
  AdvanceStateTime();
  if (StateTime > GameOverScreenDelay) ShowScreen("scr_gameover");
  if (StateTime > GameOverDuration) {
    LeaveState(GameOver);
    EnterState(YourScore);
  }
  Render();
}
void TForm1::Leave12() { HideScreen("scr_gameover"); }

// 14: stage complete, with the score counting up.
void TForm1::Enter14() {
  Game.ScreenState = StageComplete;
  LevelComplete = true;
  StateTime = 0;
  CountUpTime = 0;
  SetControlCaption("sc_score", "0");
}
void TForm1::Update14() {
  AdvanceStateTime();
  UpdateScoreCountUp();
  Render();
}
void TForm1::Leave14() {
  LevelComplete = false;
  SetControlVisible("b_stagecomplete_next", false);
  HideScreen("scr_stagecomplete");
}

// 16: paused over the level.
void TForm1::Enter16() {
  Game.ScreenState = Paused;
  SetCursorVisible(true);
}
void TForm1::Update16() {
  if (PauseKeyReleased(KeyReleased)) {
    PlaySound("check");
    LeaveState(Paused);
    Game.ScreenState = Playing;
  }
  Render();
}
void TForm1::Leave16() { SetCursorVisible(false); }

// 21: your score.
void TForm1::Enter21() {
  Game.ScreenState = YourScore;
  SetCursorVisible(true);
  StateTime = 0;
  CountUpTime = 0;
  SetControlCaption("yourscore", "0");
  SetControlVisible("b_yourscore_next", false);
  ShowScreen("scr_yourscoreis");
}
void TForm1::Update21() {
  AdvanceStateTime();
  UpdateScoreCountUp();
  Render();
}
void TForm1::Leave21() { HideScreen("scr_yourscoreis"); }

// 22: send the score online?
void TForm1::Enter22() { GuiEnter(SendScoreQuestion, "scr_sendscore"); }
void TForm1::Update22() {
  if (Released(vkEscape)) SendScoreNo(nullptr);  // Escape wins over Enter in the same tick
  else if (ReleasedYes()) SendScoreYes(nullptr);
  Render();
}
void TForm1::Leave22() { HideScreen("scr_sendscore"); }

// 23: a life lost; the level goes on for 2.2 s before the farmer comes back.
void TForm1::Enter23() {
  Game.ScreenState = LifeLostPause;
  LifeLost = true;
  StateTime = 0;
  PlaySound("lostlife");
}
void TForm1::Update23() {
  AdvanceStateTime();
  if (StateTime > LifeLostDuration) {
    LeaveState(LifeLostPause);
    Game.ScreenState = Playing;
  }
  Render();
}
// The farmer comes back whenever 23 is left, also when the window is closed during the pause
// and the question is answered "no": that costs exactly one life, and he is not left dying.
void TForm1::Leave23() {
  LifeLost = false;
  SetLives(GetLives() - 1);
  StartLifeChangeEffect();
  RespawnPlayer();
}

// 27: the level caption fades over the running level.
void TForm1::Enter27() {
  Game.ScreenState = LevelCaption;
  StateTime = 0;
  PlaySound("startlevel");
}
void TForm1::Update27() {
  AdvanceStateTime();
  if (StateTime >= LevelCaptionDuration) {
    Game.ScreenState = Playing;
    StateTime = 0;
  }
  Render();
}

// 28: the end of the game after level 20.
void TForm1::Enter28() {
  Game.ScreenState = EndOfGame;
  StateTime = 0;
  EndGameShown = false;
  StopSong(TSong::Level);
  StartSong(TSong::End);
}
void TForm1::Update28() {
  AdvanceStateTime();
  if (StateTime > EndGamePictureAt && !EndGameShown) {
    EndGameShown = true;
    HideWorldForEndGame();
    PurgeSprites();
    while (LevelCloudCount() < EndGameClouds && AddCloudAt(float(Random(800)))) {
    }
  }
  if (StateTime > EndGameDuration) EnterState(YourScore);
  Render();
}

// 32: how to play, shown a second into the first level.
void TForm1::Enter32() {
  Game.ScreenState = HowToPlay;
  StateTime = 0;
}
void TForm1::Update32() {
  AdvanceStateTime();
  if (StateTime >= HowToPlayDelay && !ControlVisible("m_howtoplay")) {
    SetCursorVisible(true);
    ShowScreen("m_howtoplay");
  }
  if (ControlVisible("m_howtoplay") &&
             (Released(vkReturn) || Released(vkEscape) || Released(vkSpace))) {
    LeaveState(HowToPlay);
    Game.ScreenState = Playing;
  }
  Render();
}
void TForm1::Leave32() {
  SetCursorVisible(false);
  HideScreen("m_howtoplay");
}

}  // namespace pd
