/*
 * Numbers each screen as a one-byte enum with fixed values, so a state is stored and compared as a
 * plain uint8_t.
 */
#pragma once
#include <cstdint>

namespace pd {

// The 33 screen states. 10, 15 and 20 are never set.
enum TScreenState : uint8_t {
  ExitToMenuQuestion = 0,
  FirstPlayerName = 1,
  MainMenuLeft = 2,
  LogoScreen = 3,
  MainMenu = 4,
  Help = 5,
  Options = 6,
  HighScores = 7,
  ClearHighScoresQuestion = 8,
  ExitGameQuestion = 9,
  Playing = 11,
  GameOver = 12,
  ChooseDifficulty = 13,
  StageComplete = 14,
  Paused = 16,
  CreatePlayer = 17,
  ChangePlayer = 18,
  DeletePlayerQuestion = 19,
  YourScore = 21,
  SendScoreQuestion = 22,
  LifeLostPause = 23,
  SoundOptions = 24,
  GraphicsOptions = 25,
  ControlOptions = 26,
  LevelCaption = 27,
  EndOfGame = 28,
  EnterCountry = 29,
  ExitPromotion = 30,
  Story = 31,
  HowToPlay = 32,
};

// One past the highest value, 32: an array of this size indexed by any state fits, gaps included.
constexpr int ScreenStateCount = 33;

}  // namespace pd
