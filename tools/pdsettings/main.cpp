// pdsettings: shows what a settings file holds. The file is encoded line by line, so this is
// the way to read one (a player's report, an end-to-end test).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/text_util.h"
#include "screens/settings_file.h"

namespace {
// Prints one "Field value" line.
void Line(const char* field, const std::string& value) { std::printf("%s %s\n", field, value.c_str()); }
// Names are stored as CP1251 and shown as UTF-8 in quotes, so blanks and empty names stay visible.
std::string Text(const std::string& cp1251) { return "\"" + pd::Cp1251ToUtf8(cp1251) + "\""; }
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pdsettings CONFIG_FILE   print the settings a Config.cfg holds\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "pdsettings: cannot open %s\n", argv[1]);
    return 1;
  }
  // The whole file is read as raw bytes; LoadSettingsFile decodes it and reports damage.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const pd::TLoadedSettings loaded = pd::LoadSettingsFile(bytes);
  const pd::TSettings& s = loaded.Settings;
  Line("FullScreen", s.FullScreen ? "true" : "false");
  Line("Antialias", s.Antialias ? "true" : "false");
  Line("MusicVolume", std::to_string(s.MusicVolume));
  Line("EffectsVolume", std::to_string(s.EffectsVolume));
  Line("PlayerCountry", Text(s.PlayerCountry));
  Line("PlayerName", Text(s.PlayerName));
  for (int d = 0; d < pd::DifficultyCount; ++d)
    for (int r = 0; r < pd::HighScoreRanks; ++r) {
      const pd::THighScoreEntry& e = s.HighScoreTables[size_t(d)][size_t(r)];
      // Difficulties are printed from 0 and ranks from 1; the score is printed as its stored text.
      std::printf("HighScore %d %d %s %s\n", d, r + 1, e.Score.c_str(), Text(e.Name).c_str());
    }
  Line("PlayerCount", std::to_string(s.PlayerCount));
  Line("CurrentPlayer", std::to_string(s.CurrentPlayer));
  // Only the first PlayerCount names are printed.
  for (int i = 0; i < s.PlayerCount; ++i) std::printf("Player %d %s\n", i, Text(s.PlayerNames[size_t(i)]).c_str());
  std::string keys;
  for (int i = 0; i < s.KeyCount; ++i) keys += (i ? " " : "") + std::to_string(s.KeyCodes[size_t(i)]);
  Line("KeyCodes", keys);
  if (loaded.Damaged) std::printf("damaged: the fields that could not be read show their defaults\n");
  // The exit code is 1 for a damaged file, with the defaults still printed above it, and 2 for bad
  // usage.
  return loaded.Damaged ? 1 : 0;
}
