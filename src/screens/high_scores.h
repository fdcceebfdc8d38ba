#pragma once
// The three local high-score tables, one per difficulty, of ten rows each.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pd {

struct THighScoreEntry {
  std::string Name;   // code page 1251, the player's name when the score was made
  std::string Score;  // decimal
  bool operator==(const THighScoreEntry&) const = default;
};

constexpr int HighScoreRanks = 10;
constexpr int DifficultyCount = 3;
using THighScoreTable = std::array<THighScoreEntry, HighScoreRanks>;  // rank 1 first
using THighScoreTables = std::array<THighScoreTable, DifficultyCount>;

// Every rank r of every table: "Пуня" with (11 - r) * 100.
void ResetHighScoreTables(THighScoreTables& tables);
THighScoreTables DefaultHighScoreTables();

// A score text as a 32-bit signed integer: optional sign and digits only; nullopt otherwise.
std::optional<int> ParseScore(std::string_view text);

// Places `score` for `name` above the first row whose score is less than or equal to it (the
// newer entry wins a tie), moving the rows below down and dropping the old rank 10. Returns the
// rank taken, 1..10, or 0 when the score gets no place and nothing changes. A stored score that
// is not a number counts as lower than any score.
int InsertHighScore(THighScoreTable& table, const std::string& name, int score);

}  // namespace pd
