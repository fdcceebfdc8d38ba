#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace pdbot {

// One row of the campaign table.
struct TCampaignRow {
  int Level = 0;
  int Difficulty = 0;
  bool Cleared = false;
  double Seconds = 0;
  int LivesLost = 0;
  int Score = 0;
  int Style = 0;     // the bot's way of playing that cleared it (or the first one tried)
  std::string Note;  // why a run failed
};

// Reads a result line a single pdbot run prints ("cleared level ..." / "failed level ...")
// into row; false when the line is neither.
bool ParseResultLine(const std::string& line, TCampaignRow& row);

// Plays every level that exists in the game folder (1.. until a level file is missing) on
// every difficulty, each in its own pdbot process (`self`), trying the bot's styles in turn
// until one clears, and returns the rows. With recordDir, each clearing run leaves
// levelN_D.keys and levelN_D.digest there.
std::vector<TCampaignRow> PlayCampaign(const std::string& self, const std::string& gameDir, unsigned seed,
                                       const std::string& recordDir);

void PrintTable(std::FILE* out, const std::vector<TCampaignRow>& rows);

}  // namespace pdbot
