#pragma once
#include <string>

namespace pdbot {

// One bot game: a level on a difficulty from a seed, to the stage's end, a game over or the
// time limit.
struct TRunOptions {
  int Level = 1;
  int Difficulty = 0;  // 0 easy, 1 medium, 2 hard
  unsigned Seed = 1;
  int Style = 0;       // the bot's way of playing (TBotPlayer::StyleCount of them)
  std::string Record;  // the keys pressed, as a pdsnap key script
  std::string Digest;  // pdsnap's digest of every DigestEvery-th frame, for the replay tests
  int DigestEvery = 50;
  double Dt = 0.005;
  double MaxSeconds = 600;
  // Plays on a virtual gamepad plugged into the window (the d-pad walks, A jumps, X fires)
  // instead of the keyboard; the recorded keys are the ones the pad pressed.
  bool Pad = false;
};

struct TRunResult {
  bool Cleared = false;
  double Seconds = 0;
  int LivesLost = 0;
  int Score = 0;
  std::string Failure;  // why not, with where the farmer was
};

// Plays in the game folder that is the current directory. False when the game could not be
// started or a file not written (the reason in error).
bool PlayLevel(const TRunOptions& options, TRunResult& result, std::string& error);

extern const char* const DifficultyNames[3];

}  // namespace pdbot
