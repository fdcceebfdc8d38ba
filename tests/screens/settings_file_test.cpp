/*
 * Tests the settings file. SaveSettingsFile writes each TSettings field as an encoded line ended
 * by CR LF. LoadSettingsFile reads the lines back and sets Damaged when anything is missing,
 * malformed or extra, while keeping every intact field. Sample gives each field a non-default
 * value, and Lines and Join split and rebuild the text so a single line can be replaced or cut.
 * Number encodes an int the way number fields are written. The tests cover an exact round trip,
 * the default file's bytes, '%'-padded fields, and damaged, truncated and LF-only files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_util.h"
#include "screens/settings_file.h"
#include "screens/text_encoder.h"

namespace pd {
namespace {

// Settings unlike the defaults in every field.
TSettings Sample() {
  // The country ends in two spaces, and the profile names include a lone '%' and a name with '%%'
  // and spaces. These are values that padding with '%' and trimming could otherwise lose.
  TSettings s;
  s.FullScreen = true;
  s.Antialias = false;
  s.MusicVolume = 100;
  s.EffectsVolume = 175;
  s.PlayerCountry = L1251("Новая Зеландия  ");
  s.PlayerName = L1251("Иван Петров");
  for (int d = 0; d < DifficultyCount; ++d)
    for (int r = 0; r < HighScoreRanks; ++r)
      s.HighScoreTables[size_t(d)][size_t(r)] = {L1251("Игрок ") + std::to_string(d) + "-" + std::to_string(r),
                                                 std::to_string(100000 - d * 1000 - r * 7)};
  s.PlayerNames = {L1251("Иван Петров"), "%", L1251(" Аня %% "), "a%b"};
  s.PlayerCount = 4;
  s.CurrentPlayer = 2;
  s.KeyCodes = {65, 68, 87, 17};
  return s;
}

// Expects every line to end with CR LF, so the final CR LF adds no empty line.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t end = bytes.find("\r\n", at);
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}
std::string Join(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}
// Width 10 is the width the default file uses for the music volume, the profile count and the key
// count.
std::string Number(int value) { return EncodeSettingsField(std::to_string(value), 10); }

// Line numbers (from 0) of the sample's file: 4 profiles, 4 keys.
constexpr size_t MusicLine = 2, FirstScoreLine = 7, CountLine = 66, CurrentLine = 67, KeyCountLine = 72;

// The key codes follow KeyCountLine one per line, so the sample's four codes add four lines to the
// default 73. Loading reports no damage, and saving the loaded settings again gives identical
// bytes.
TEST(SettingsFile, RoundTripKeepsEveryFieldExactly) {
  const TSettings s = Sample();
  const std::string bytes = SaveSettingsFile(s);
  EXPECT_EQ(Lines(bytes).size(), 73u + 4u);
  const TLoadedSettings loaded = LoadSettingsFile(bytes);
  EXPECT_FALSE(loaded.Damaged);
  EXPECT_EQ(loaded.Settings, s);
  EXPECT_EQ(loaded.Settings.PlayerNames[1], "%") << "a name of only '%' comes back";
  EXPECT_EQ(loaded.Settings.PlayerCountry, L1251("Новая Зеландия  ")) << "trailing spaces come back";
  EXPECT_EQ(SaveSettingsFile(loaded.Settings), bytes);
}

// The default file, line by line: what any run of the game writes first.
TEST(SettingsFile, DefaultFileBytes) {
  const std::string bytes = SaveSettingsFile(TSettings{});
  const std::vector<std::string> lines = Lines(bytes);
  ASSERT_EQ(lines.size(), 73u);
  EXPECT_EQ(lines[0], EncodeText("false"));
  EXPECT_EQ(lines[1], EncodeText("true"));
  EXPECT_EQ(lines[1].size(), 7u) << "\"true\" is not padded";
  EXPECT_EQ(lines[2], EncodeText("250%%%%%%%"));
  EXPECT_EQ(lines[4], "") << "an empty country is an empty line";
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], EncodeText(L1251("Пуня%")));
  EXPECT_EQ(lines[7], EncodeText("1000%"));
  EXPECT_EQ(lines[25], EncodeText("100%%"));
  EXPECT_EQ(lines[66], EncodeText("0%%%%%%%%%"));
  EXPECT_EQ(lines[68], EncodeText("4%%%%%%%%%"));
  EXPECT_EQ(lines[69], EncodeText("37%%%%%%%%"));
  EXPECT_EQ(lines[72], EncodeText("32%%%%%%%%"));
  // A file as the original writer makes it reads back the same.
  EXPECT_EQ(LoadSettingsFile(bytes).Settings, TSettings{});
  EXPECT_FALSE(LoadSettingsFile(bytes).Damaged);
}

TEST(SettingsFile, AFileFromTheOriginalWriterReadsTheSame) {
  // Its trailing '%' are padding; "true" decodes with a zero byte in front.
  std::vector<std::string> lines = Lines(SaveSettingsFile(TSettings{}));
  // Only the fullscreen flag and the country change, and every other line stays at its default.
  lines[0] = EncodeText("true");
  lines[4] = EncodeText(L1251("Чили%"));
  const TLoadedSettings loaded = LoadSettingsFile(Join(lines));
  EXPECT_FALSE(loaded.Damaged);
  EXPECT_TRUE(loaded.Settings.FullScreen);
  EXPECT_EQ(loaded.Settings.PlayerCountry, L1251("Чили"));
}

// Each damage keeps the defaults for what it touched and everything else the file held.
TEST(SettingsFile, DamagedFilesKeepTheIntactFields) {
  const TSettings sample = Sample();
  const std::vector<std::string> good = Lines(SaveSettingsFile(sample));
  struct TCase {
    const char* What;
    size_t Line;
    std::string Replacement;
    void (*Expect)(TSettings&);
  };
  const TSettings defaults;
  // Each case replaces one line, and Expect turns the sample into what should load. Volumes map
  // 260 to 250, 130 to 125 and -5 to 0, and a non-number gives the default 250. A bad profile
  // count still keeps the sample's profiles, and an index outside the list selects 0. Any bad key
  // count or code, a duplicate included, resets all bindings.
  const TCase cases[] = {
      {"non-number volume", MusicLine, EncodeSettingsField("loud", 10), [](TSettings& s) { s.MusicVolume = 250; }},
      {"volume above the top", MusicLine, Number(260), [](TSettings& s) { s.MusicVolume = 250; }},
      {"volume between steps", MusicLine, Number(130), [](TSettings& s) { s.MusicVolume = 125; }},
      {"negative volume", MusicLine, Number(-5), [](TSettings& s) { s.MusicVolume = 0; }},
      {"flag neither true nor false", 0, EncodeSettingsField("maybe", 5), [](TSettings& s) { s.FullScreen = false; }},
      {"score not a number", FirstScoreLine, EncodeSettingsField("12a", 5),
       [](TSettings& s) { s.HighScoreTables[0][0].Score = "1000"; }},
      {"profile count 99", CountLine, Number(99), [](TSettings&) {}},
      {"profile count not a number", CountLine, EncodeSettingsField("x", 10), [](TSettings&) {}},
      {"current profile outside the list", CurrentLine, Number(7), [](TSettings& s) { s.CurrentPlayer = 0; }},
      {"key count 30", KeyCountLine, Number(30), [](TSettings& s) { s.KeyCodes = TSettings{}.KeyCodes; }},
      {"key count 2", KeyCountLine, Number(2), [](TSettings& s) { s.KeyCodes = TSettings{}.KeyCodes; }},
      {"key code 1000", KeyCountLine + 2, Number(1000), [](TSettings& s) { s.KeyCodes = TSettings{}.KeyCodes; }},
      {"key code 0", KeyCountLine + 1, Number(0), [](TSettings& s) { s.KeyCodes = TSettings{}.KeyCodes; }},
      {"duplicate keys", KeyCountLine + 4, Number(65), [](TSettings& s) { s.KeyCodes = TSettings{}.KeyCodes; }},
  };
  // Damaged must be set even where every field survives, as in the profile count cases.
  for (const TCase& c : cases) {
    std::vector<std::string> lines = good;
    lines[c.Line] = c.Replacement;
    const TLoadedSettings loaded = LoadSettingsFile(Join(lines));
    TSettings expected = sample;
    c.Expect(expected);
    EXPECT_TRUE(loaded.Damaged) << c.What;
    EXPECT_EQ(loaded.Settings, expected) << c.What;
  }
}

// Cut after any number of lines, or in the middle of one: what was read is kept, the rest has
// its defaults, and no profile or binding is made up.
TEST(SettingsFile, TruncatedAtEveryLine) {
  const TSettings sample = Sample();
  const std::string bytes = SaveSettingsFile(sample);
  const std::vector<std::string> good = Lines(bytes);
  // Every prefix of whole lines is tried, and again with the next line's first three characters
  // appended. Both count as damaged.
  for (size_t kept = 0; kept < good.size(); ++kept) {
    for (size_t cut : {size_t(0), size_t(3)}) {
      std::vector<std::string> lines(good.begin(), good.begin() + long(kept));
      std::string truncated = Join(lines);
      if (cut) truncated += good[kept].substr(0, cut);
      const TLoadedSettings loaded = LoadSettingsFile(truncated);
      const TSettings& s = loaded.Settings;
      EXPECT_TRUE(loaded.Damaged) << kept;
      EXPECT_EQ(s.FullScreen, kept > 0 ? sample.FullScreen : false) << kept;
      EXPECT_EQ(s.MusicVolume, kept > MusicLine ? sample.MusicVolume : 250) << kept;
      EXPECT_LE(s.PlayerCount, sample.PlayerCount) << kept;
      for (int i = 0; i < s.PlayerCount; ++i) EXPECT_EQ(s.PlayerNames[size_t(i)], sample.PlayerNames[size_t(i)]);
      EXPECT_TRUE(s.CurrentPlayer == 0 || s.CurrentPlayer < s.PlayerCount) << kept;
      EXPECT_EQ(s.KeyCodes, TSettings{}.KeyCodes) << "bindings are all or nothing, at " << kept;
    }
  }
  // Empty text is damaged and loads exactly the defaults.
  const TLoadedSettings empty = LoadSettingsFile("");
  EXPECT_TRUE(empty.Damaged);
  EXPECT_EQ(empty.Settings, TSettings{});
}

TEST(SettingsFile, ExtraLinesAndBareLineFeeds) {
  const std::string bytes = SaveSettingsFile(Sample());
  EXPECT_TRUE(LoadSettingsFile(bytes + Number(5) + "\r\n").Damaged) << "lines nobody wrote";
  // With every CR removed, the file still loads undamaged, so a bare LF also ends a line.
  std::string lf;
  for (char c : bytes)
    if (c != '\r') lf += c;
  const TLoadedSettings loaded = LoadSettingsFile(lf);
  EXPECT_FALSE(loaded.Damaged);
  EXPECT_EQ(loaded.Settings, Sample());
}

TEST(SettingsFile, FieldsKeepTrailingPercentAndSpaces) {
  // Each text goes into a 5-byte field, and the line's length is a multiple of 8. It decodes back
  // exactly, trailing '%' and spaces included, for an empty text and a full "12345" alike.
  for (std::string text : {"", "%", "%%%%%", "ab%", "a b ", "12345", "1234%"}) {
    const std::string line = EncodeSettingsField(text, 5);
    EXPECT_EQ(line.size() % 8, 0u) << text << ": whole 5-byte groups";
    EXPECT_EQ(DecodeSettingsField(line), text);
  }
}

}  // namespace
}  // namespace pd
