#pragma once
#include <algorithm>
#include <string>
#include <vector>

namespace pdsnap {

struct TSnapOptions {
  std::string OutDir;
  std::string GameDir;     // default: ../game beside the tool
  int State = -1;          // -1: stay where start-up leaves the game (the logo)
  int Level = 1;           // level played when the state is 11
  int Difficulty = -1;     // 0 easy, 1 medium, 2 hard; -1: as the settings leave it
  int Frames = 1;
  double Dt = 0.005;       // seconds per frame
  unsigned Seed = 1;
  std::string KeysScript;
  std::string DigestFile;  // one line of world state per frame, for replay comparisons
  int DigestEvery = 1;     // ... or only of every K-th frame, for long replays
  int Every = 0;           // also write every K-th frame (0: only the last)
  bool FramesGiven = false;
  bool EveryGiven = false;
  bool NoDraw = false;     // run without drawing: no frames are written
  int DrawFrom = 0;        // frames before this one are run without drawing
  std::vector<int> DrawAt; // ... or only these frames are drawn, each written
  bool Drawn(int frame) const {
    if (!DrawAt.empty()) return std::find(DrawAt.begin(), DrawAt.end(), frame) != DrawAt.end();
    return frame >= DrawFrom;
  }
  std::string Effect;      // particle effect started once the state is entered
  float EffectX = 400, EffectY = 300;
};

// False with a message in error for unknown or malformed options.
bool ParseOptions(int argc, char** argv, TSnapOptions& options, std::string& error);
const char* Usage();

}  // namespace pdsnap
