/*
 * Builds and updates the ten-row score tables, which keep scores as decimal text: a reset fills
 * every difficulty with a descending default ladder, and insertion parses each stored text with
 * ParseScore to find the new score's row.
 */
#include "screens/high_scores.h"

#include <charconv>
#include <climits>

#include "platform/text_util.h"

namespace pd {

void ResetHighScoreTables(THighScoreTables& tables) {
  const std::string defaultName = L1251("Пуня");
  for (THighScoreTable& table : tables)
    for (int r = 1; r <= HighScoreRanks; ++r) table[size_t(r - 1)] = {defaultName, std::to_string((11 - r) * 100)};
}

THighScoreTables DefaultHighScoreTables() {
  THighScoreTables tables;
  ResetHighScoreTables(tables);
  return tables;
}

std::optional<int> ParseScore(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (*begin == '+') ++begin;  // from_chars takes a minus sign only
  int value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return value;
}

int InsertHighScore(THighScoreTable& table, const std::string& name, int score) {
  for (int r = 0; r < HighScoreRanks; ++r) {
    // With rows 1000 down to 100 and a new 500, rows 1-5 stay (all above 500), the entry lands at
    // index 5 and 6 is returned, the old 500 moves down and 100 drops off.
    if (ParseScore(table[size_t(r)].Score).value_or(INT_MIN) > score) continue;
    for (int i = HighScoreRanks - 1; i > r; --i) table[size_t(i)] = table[size_t(i - 1)];
    table[size_t(r)] = {name, std::to_string(score)};
    return r + 1;
  }
  return 0;
}

}  // namespace pd
