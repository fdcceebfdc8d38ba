/*
 * Tests TProfileList, which keeps a bounded list of player names with a count, a current index and
 * the current player's name, and tests the high-score tables. The fixture owns those four values
 * and hands them to the list, so a test can damage the count or index directly and watch how the
 * list copes. The high-score tests start from the default tables and check the rank
 * InsertHighScore returns, how stored entries shift, and how ParseScore reads stored text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/text_util.h"
#include "screens/high_scores.h"
#include "screens/profiles.h"

namespace pd {
namespace {

// A profile list of its own, as the game keeps it.
struct TProfilesFixture {
  TProfileNames Names;
  int Count = 0;
  int Current = 0;
  std::string PlayerName;
  // Declared after the four fields it is given, so they are constructed first. The list then acts
  // on the fixture's own values, which tests change directly.
  TProfileList List{Names, Count, Current, PlayerName};

  // A new profile becomes current, so the last name given ends up selected.
  void Make(std::initializer_list<const char*> names) {
    for (const char* name : names) ASSERT_TRUE(List.Create(name)) << name;
  }
};

// Each creation appends, selects the new profile and copies its name into PlayerName. Once the
// count reaches MaxProfiles, CanCreate and Create both refuse and nothing changes.
TEST(Profiles, TenAreCreatedTheEleventhIsRefused) {
  TProfilesFixture p;
  for (int i = 0; i < MaxProfiles; ++i) {
    ASSERT_TRUE(p.List.Create("P" + std::to_string(i)));
    EXPECT_EQ(p.Count, i + 1);
    EXPECT_EQ(p.Current, i);
    EXPECT_EQ(p.PlayerName, "P" + std::to_string(i));
  }
  EXPECT_FALSE(p.List.CanCreate());
  EXPECT_FALSE(p.List.Create("Eleven"));
  EXPECT_EQ(p.Count, MaxProfiles);
  EXPECT_EQ(p.PlayerName, "P9");
}

TEST(Profiles, NamesAreTrimmedOfSpacesOnlyAndBlankNamesRefused) {
  TProfilesFixture p;
  // Empty names and names made only of spaces are refused and leave the count at zero.
  EXPECT_FALSE(p.List.Create("   "));
  EXPECT_FALSE(p.List.Create(""));
  EXPECT_EQ(p.Count, 0);
  ASSERT_TRUE(p.List.Create(L1251("  Иван Петров  ")));
  EXPECT_EQ(p.Names[0], L1251("Иван Петров"));
  ASSERT_TRUE(p.List.Create("\tTab%% "));
  EXPECT_EQ(p.Names[1], "\tTab%%") << "only spaces are trimmed; '%' stays as typed";
}

// Deleting shifts later names down one slot and clears the freed slot. Removing C from A, B, C
// selects B, removing B keeps index 1, which now names C, and removing the only profile leaves
// count 0, index 0 and an empty name.
TEST(Profiles, DeletingTheLastMiddleAndOnlyProfile) {
  {
    TProfilesFixture p;
    p.Make({"A", "B", "C"});
    ASSERT_EQ(p.Current, 2);
    ASSERT_TRUE(p.List.DeleteCurrent());
    EXPECT_EQ(p.Count, 2);
    EXPECT_EQ(p.Current, 1) << "the selection moves to the one before";
    EXPECT_EQ(p.PlayerName, "B");
    EXPECT_EQ(p.Names[2], "");
  }
  {
    TProfilesFixture p;
    p.Make({"A", "B", "C"});
    p.List.Choose(1);
    ASSERT_TRUE(p.List.DeleteCurrent());
    EXPECT_EQ(p.Count, 2);
    EXPECT_EQ(p.Current, 1) << "the index stays and names the following profile";
    EXPECT_EQ(p.PlayerName, "C");
    EXPECT_EQ(p.Names[0], "A");
    EXPECT_EQ(p.Names[1], "C");
    EXPECT_EQ(p.Names[2], "");
  }
  {
    TProfilesFixture p;
    p.Make({"Only"});
    ASSERT_TRUE(p.List.DeleteCurrent());
    EXPECT_EQ(p.Count, 0);
    EXPECT_EQ(p.Current, 0);
    EXPECT_EQ(p.PlayerName, "");
    EXPECT_EQ(p.Names[0], "");
    EXPECT_FALSE(p.List.DeleteCurrent()) << "nothing left to delete";
  }
}

// A current index or count from a damaged file never reaches outside the list.
TEST(Profiles, ADamagedCurrentIndexOrCountIsHarmless) {
  // Every out-of-range index, both int extremes included, makes DeleteCurrent refuse. Choose(-1)
  // then falls back to profile 0 because the stored index names no profile.
  for (int current : {-1, 3, 7, 10, 11, INT_MAX, INT_MIN}) {
    TProfilesFixture p;
    p.Make({"A", "B", "C"});
    p.Current = current;
    EXPECT_FALSE(p.List.DeleteCurrent()) << current;
    EXPECT_EQ(p.Count, 3);
    p.List.Choose(-1);  // nothing selected
    EXPECT_EQ(p.Current, 0) << current;
    EXPECT_EQ(p.PlayerName, "A");
  }
  TProfilesFixture p;
  p.Make({"A", "B"});
  p.List.Choose(1);
  p.List.Choose(-1);
  EXPECT_EQ(p.Current, 1) << "nothing selected keeps a current profile that exists";
  // A count above the bound blocks creation, and a negative count leaves no profile to name, so
  // PlayerName becomes empty.
  p.Count = 99;
  EXPECT_FALSE(p.List.CanCreate());
  EXPECT_FALSE(p.List.Create("X"));
  p.Count = -5;
  p.List.Choose(0);
  EXPECT_EQ(p.PlayerName, "") << "no profiles, no name";
}

// Rank r holds (11 - r) * 100 as text, from 1000 at rank 1 down to 100 at rank 10, in every table.
TEST(HighScores, DefaultTablesHoldPunyaFromThousandDown) {
  const THighScoreTables tables = DefaultHighScoreTables();
  for (const THighScoreTable& table : tables)
    for (int r = 1; r <= HighScoreRanks; ++r) {
      EXPECT_EQ(table[size_t(r - 1)].Name, L1251("Пуня"));
      EXPECT_EQ(table[size_t(r - 1)].Score, std::to_string((11 - r) * 100));
    }
}

// InsertHighScore returns the 1-based rank taken, or 0; later entries move down one and the last
// falls off. Against 1000, 900 down to 100, a score of 550 first meets a stored score not above it
// at 500, rank 6. A score of 101 meets 100 at rank 10, and 99 meets none, leaving the table
// unchanged.
TEST(HighScores, InsertRanksByTheFirstScoreNotAboveIt) {
  struct TCase {
    int Score;
    int Rank;
  };
  const TCase cases[] = {{99, 0}, {100, 10}, {101, 10}, {550, 6}, {1000, 1}, {5000, 1}, {-1, 0}, {INT_MIN, 0}};
  for (const TCase& c : cases) {
    THighScoreTable table = DefaultHighScoreTables()[0];
    const THighScoreTable before = table;
    EXPECT_EQ(InsertHighScore(table, "Ann", c.Score), c.Rank) << c.Score;
    if (c.Rank == 0) {
      EXPECT_EQ(table, before) << c.Score;
      continue;
    }
    EXPECT_EQ(table[size_t(c.Rank - 1)], (THighScoreEntry{"Ann", std::to_string(c.Score)}));
    for (int r = 1; r < c.Rank; ++r) EXPECT_EQ(table[size_t(r - 1)], before[size_t(r - 1)]);
    for (int r = c.Rank + 1; r <= HighScoreRanks; ++r) EXPECT_EQ(table[size_t(r - 1)], before[size_t(r - 2)]);
  }
}

// An equal score goes above the stored one, so Bob's 1000 takes rank 1 over Ann's. The two inserts
// push 200 and 100 off the bottom, leaving 300 last.
TEST(HighScores, ATieGoesAboveTheStoredScore) {
  THighScoreTable table = DefaultHighScoreTables()[1];
  EXPECT_EQ(InsertHighScore(table, "Ann", 1000), 1);
  EXPECT_EQ(InsertHighScore(table, "Bob", 1000), 1);
  EXPECT_EQ(table[0].Name, "Bob");
  EXPECT_EQ(table[1].Name, "Ann");
  EXPECT_EQ(table[2].Score, "1000");
  EXPECT_EQ(table[9].Score, "300");
}

// The stored "abc" does not parse and ranks below any number, so 10 takes rank 5 instead of
// missing the table. ParseScore takes an optional '+' and the full int range, and refuses
// overflow, trailing spaces, an empty string and a lone sign.
TEST(HighScores, AStoredScoreThatIsNoNumberCountsAsLowest) {
  THighScoreTable table = DefaultHighScoreTables()[2];
  table[4].Score = "abc";
  EXPECT_EQ(InsertHighScore(table, "Ann", 10), 5);
  EXPECT_EQ(ParseScore("+12"), 12);
  EXPECT_EQ(ParseScore("-2147483648"), INT_MIN);
  EXPECT_EQ(ParseScore("2147483648"), std::nullopt);
  EXPECT_EQ(ParseScore("12 "), std::nullopt);
  EXPECT_EQ(ParseScore(""), std::nullopt);
  EXPECT_EQ(ParseScore("+"), std::nullopt);
}

}  // namespace
}  // namespace pd
