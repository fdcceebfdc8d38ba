/*
 * Tests the store of scores still waiting to be sent. FormatUnsentScores and ParseUnsentScores
 * turn a list into text and back, and DropStaleUnsentScores applies the age and count bounds.
 * TScoreOutbox applies those bounds and saves the list through a callback when a score is added or
 * removed. The parser refuses any text unlike what the formatter writes and leaves its output
 * empty when it does. Times are seconds against a fixed Now, so no test depends on the clock.
 */
#include <gtest/gtest.h>

#include "screens/score_outbox.h"

namespace pd::test {
namespace {

constexpr int64_t Now = 1'800'000'000;
constexpr int64_t Day = 24 * 60 * 60;

// The id is n in decimal, padded with zeros to 32 characters, so Unsent(7).Id is 31 zeros then 7
// whatever the time. The score is n * 10 and the difficulty n % 3.
TUnsentScore Unsent(int n, int64_t queuedAt = Now) {
  std::string id = std::to_string(n);
  id = std::string(32 - id.size(), '0') + id;
  return {id, queuedAt, {"Farmer" + std::to_string(n), "RU", n * 10, n % 3}};
}

// The first name holds bars, a tab, a line end, a backslash and high bytes, the second is the
// longest allowed, and the score is the int maximum. Every field still reads back unchanged.
TEST(ScoreOutbox, ScoresReadBackExactlyWhateverTheirNamesHold) {
  std::vector<TUnsentScore> scores = {Unsent(1), Unsent(2, 5)};
  scores[0].Score.Name = "A|score=9\t\n\\ \xDF\xF8\xE0";  // bars, a tab, a line end, code page 1251
  scores[0].Score.Country = "";
  scores[1].Score.Name = std::string(MaxUnsentTextBytes, '\xFF');
  scores[1].Score.Score = 2147483647;
  const std::string text = FormatUnsentScores(scores);
  std::vector<TUnsentScore> back;
  ASSERT_TRUE(ParseUnsentScores(text, back)) << text;
  ASSERT_EQ(back.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(back[i].Id, scores[i].Id);
    EXPECT_EQ(back[i].QueuedAt, scores[i].QueuedAt);
    EXPECT_EQ(back[i].Score.Name, scores[i].Score.Name);
    EXPECT_EQ(back[i].Score.Country, scores[i].Score.Country);
    EXPECT_EQ(back[i].Score.Score, scores[i].Score.Score);
    EXPECT_EQ(back[i].Score.Difficulty, scores[i].Score.Difficulty);
  }
  EXPECT_TRUE(ParseUnsentScores(FormatUnsentScores({}), back));
  EXPECT_TRUE(back.empty());
}

TEST(ScoreOutbox, AnythingTheGameDoesNotWriteIsRefused) {
  // After the header, each line holds the id, queue time, difficulty and score, then the name and
  // country as hex digit pairs, separated by tabs and ended by a lone LF.
  const std::string header = "pd-unsent-scores\t1\n";
  const std::string id = std::string(32, 'a');
  const std::string good = id + "\t1800000000\t2\t150\t41\t5255\n";
  std::vector<TUnsentScore> out;
  ASSERT_TRUE(ParseUnsentScores(header + good, out));
  // Refused here: another header version, a missing final LF, a repeated id, an id not 32
  // lower-case hex characters, difficulty 3, a negative score or one past 32 bits, a leading zero,
  // an odd or non-hex digit count, the wrong field count, and a CR. 2 * MaxUnsentTextBytes + 2
  // digits is one byte over the limit.
  const struct {
    const char* Label;
    std::string Text;
  } table[] = {
      {"empty", ""},
      {"another header", "pd-unsent-scores\t2\n" + good},
      {"no line end", header + good.substr(0, good.size() - 1)},
      {"a repeated id", header + good + good},
      {"a short id", header + id.substr(1) + "\t1\t0\t1\t41\t\n"},
      {"an upper-case id", header + std::string(32, 'A') + "\t1\t0\t1\t41\t\n"},
      {"difficulty 3", header + id + "\t1\t3\t1\t41\t\n"},
      {"a negative score", header + id + "\t1\t0\t-1\t41\t\n"},
      {"a score past 32 bits", header + id + "\t1\t0\t2147483648\t41\t\n"},
      {"a leading zero", header + id + "\t01\t0\t1\t41\t\n"},
      {"a time past 64 bits", header + id + "\t99999999999999999999\t0\t1\t41\t\n"},
      {"odd hex", header + id + "\t1\t0\t1\t4\t\n"},
      {"not hex", header + id + "\t1\t0\t1\t4g\t\n"},
      {"a name too long", header + id + "\t1\t0\t1\t" + std::string(2 * MaxUnsentTextBytes + 2, 'a') + "\t\n"},
      {"a field missing", header + id + "\t1\t0\t1\t41\n"},
      {"a field too many", header + id + "\t1\t0\t1\t41\t\t\n"},
      {"a carriage return", header + id + "\t1\t0\t1\t41\t\r\n"},
  };
  for (const auto& c : table) {
    // The list starts non-empty to show that a refused parse clears it.
    out = {Unsent(9)};
    EXPECT_FALSE(ParseUnsentScores(c.Text, out)) << c.Label;
    EXPECT_TRUE(out.empty()) << c.Label;
  }
}

// At most 50 scores, none older than 30 days: the 51st pushes out the oldest, and a score
// 31 days old is dropped while one of 29 days stays.
TEST(ScoreOutbox, BoundsKeepTheNewestFiftyOfTheLastThirtyDays) {
  std::vector<TUnsentScore> scores;
  // Unsent(n) is queued at Now - 51 + n, so Unsent(1) is the oldest. The count bound drops only
  // that one, and the return value counts what went.
  for (int n = 1; n <= 51; ++n) scores.push_back(Unsent(n, Now - 51 + n));
  EXPECT_EQ(DropStaleUnsentScores(scores, Now), 1u);
  ASSERT_EQ(scores.size(), 50u);
  EXPECT_EQ(scores.front().Id, Unsent(2).Id);
  EXPECT_EQ(scores.back().Id, Unsent(51).Id);

  scores = {Unsent(1, Now - 31 * Day), Unsent(2, Now - 29 * Day), Unsent(3, Now)};
  EXPECT_EQ(DropStaleUnsentScores(scores, Now), 1u);
  ASSERT_EQ(scores.size(), 2u);
  EXPECT_EQ(scores[0].Id, Unsent(2).Id);

  // The outbox applies them when a score is added, and writes what it keeps.
  std::string saved;
  // One of the fifty, Unsent(11), is 31 days old. Adding a fifty-first drops that stale score
  // instead of the oldest, so fifty remain, Unsent(1) among them, and one note line is reported.
  // The save callback keeps the last bytes written.
  std::vector<TUnsentScore> full;
  for (int n = 1; n <= 50; ++n) full.push_back(Unsent(n, Now - 100 + n));
  full[10].QueuedAt = Now - 31 * Day;
  std::vector<std::string> notes;
  TScoreOutbox outbox(
      full, [&saved](std::string_view bytes, std::string&) { saved = bytes; return true; },
      [&notes](const std::string& line) { notes.push_back(line); });
  outbox.Add(Unsent(51), Now);
  std::vector<TUnsentScore> back;
  ASSERT_TRUE(ParseUnsentScores(saved, back));
  EXPECT_EQ(back.size(), 50u);
  EXPECT_FALSE(outbox.Find(Unsent(11).Id));  // the old one went, the first stays
  EXPECT_TRUE(outbox.Find(Unsent(1).Id));
  EXPECT_EQ(notes.size(), 1u);
  // Removing also rewrites the saved text, which then holds 49 scores.
  outbox.Remove(Unsent(51).Id);
  ASSERT_TRUE(ParseUnsentScores(saved, back));
  EXPECT_EQ(back.size(), 49u);
}

TEST(ScoreOutbox, SubmissionIdsAreFreshHex) {
  // Fresh ids pass the parser's id rules, and two calls give different ids.
  const std::string a = NewSubmissionId(), b = NewSubmissionId();
  std::vector<TUnsentScore> out;
  EXPECT_TRUE(ParseUnsentScores(FormatUnsentScores({{a, 1, {"x", "", 1, 0}}}), out)) << a;
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace pd::test
