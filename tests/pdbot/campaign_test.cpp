/*
 * Tests reading one run's printed result line into a campaign row and printing rows as a
 * pipe-separated table. The first test checks a cleared line, a failed line with its note, and
 * lines that must be rejected; the second prints two rows into an in-memory stream and looks for
 * their exact text.
 */
#include "pdbot/campaign.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace pdbot {
namespace {

TEST(Campaign, ReadsTheLinesASingleRunPrints) {
  TCampaignRow row;
  // Difficulty words map to numbers: easy 0, medium 1, hard 2.
  ASSERT_TRUE(ParseResultLine("cleared level 12 difficulty hard in 31.7 s, lives lost 2, score 805\n", row));
  EXPECT_TRUE(row.Cleared);
  EXPECT_EQ(row.Level, 12);
  EXPECT_EQ(row.Difficulty, 2);
  EXPECT_DOUBLE_EQ(row.Seconds, 31.7);
  EXPECT_EQ(row.LivesLost, 2);
  EXPECT_EQ(row.Score, 805);

  ASSERT_TRUE(ParseResultLine("failed level 2 difficulty medium after 600.0 s: time ran out; farmer at 604,390, "
                              "4 monsters left, lives lost 1\n",
                              row));
  EXPECT_FALSE(row.Cleared);
  EXPECT_EQ(row.Difficulty, 1);
  EXPECT_EQ(row.LivesLost, 1);
  // The note is everything after "s: ", with the trailing newline removed.
  EXPECT_EQ(row.Note, "time ran out; farmer at 604,390, 4 monsters left, lives lost 1");

  for (const char* bad : {"", "pdbot: cannot open a window\n", "cleared level 3 difficulty insane in 1.0 s, lives "
                                                                "lost 0, score 1\n"})
    EXPECT_FALSE(ParseResultLine(bad, row)) << bad;
}

TEST(Campaign, TableHasARowPerRun) {
  char* text = nullptr;
  size_t size = 0;
  // open_memstream is POSIX; the buffer becomes complete after fclose and is released with free.
  std::FILE* out = open_memstream(&text, &size);
  // Fields in order: Level, Difficulty, Cleared, Seconds, LivesLost, Score, a seventh number,
  // Note.
  PrintTable(out, {{1, 0, true, 12.34, 0, 405, 2, ""}, {1, 2, false, 600, 3, 0, 0, "game over"}});
  std::fclose(out);
  const std::string table(text, size);
  free(text);
  EXPECT_NE(table.find("| 1 | easy | yes | 12.3 | 0 | 405 | 2 |\n"), std::string::npos) << table;
  // A failed run prints "-" for time, score and the last column, and seconds print with one
  // decimal (12.34 becomes 12.3).
  EXPECT_NE(table.find("| 1 | hard | no | - | 3 | - | - |\n"), std::string::npos) << table;
}

}  // namespace
}  // namespace pdbot
