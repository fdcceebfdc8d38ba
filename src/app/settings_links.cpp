// Where the main window keeps what the player set: the settings file is read once at start-up
// and written whenever the options hub is left and when the window closes.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "app/main_window.h"
#include "platform/file_replace.h"
#include "screens/settings_file.h"

namespace pd {
namespace {
constexpr std::string_view SettingsFileName = "Config.cfg";
constexpr std::string_view DamagedCopyName = "Config.cfg.bad";

// Each field of the file with the place the game keeps it, for a copy either way.
template <class TCopy>
void PairSettings(TSettings& file, TProfileNames& playerNames, THighScoreTables& tables, TCopy copy) {
  copy(file.FullScreen, Game.FullScreen);
  copy(file.Antialias, Game.Antialias);
  copy(file.MusicVolume, Game.MusicVolume);
  copy(file.EffectsVolume, Game.EffectsVolume);
  copy(file.PlayerCountry, Game.PlayerCountry);
  copy(file.PlayerName, Game.PlayerName);
  copy(file.HighScoreTables, tables);
  copy(file.PlayerCount, Game.PlayerCount);
  copy(file.CurrentPlayer, Game.CurrentPlayer);
  copy(file.PlayerNames, playerNames);
  copy(file.KeyCount, Game.KeyCount);
  copy(file.KeyCodes, Game.KeyCodes);
}

void Report(const std::string& line) {
  std::fprintf(stderr, "plotdefender: %s\n", line.c_str());
  std::fflush(stderr);
}
}  // namespace

void TForm1::SaveSettings() {
  TSettings s;
  if (TRenderDevice* device = Host.Device()) {
    Game.FullScreen = !device->Windowed();
    Game.Antialias = device->Canvas().Antialias();
  }
  PairSettings(s, PlayerNames, HighScoreTables, [](auto& file, auto& game) { file = game; });
  const std::string path = WritablePath(SettingsFileName);
  std::string error;
  // What a damaged file still held is not destroyed by the first save over it.
  if (SettingsFileDamaged && std::filesystem::exists(path)) {
    std::string old;
    const std::string copy = WritablePath(DamagedCopyName);
    if (!ReadFileContents(path, old)) error = "cannot read " + path;
    else if (ReplaceFileContents(copy, old, error)) Report("the damaged settings file is kept as " + copy);
    if (!error.empty()) {
      Report("the damaged settings file cannot be kept (" + error + "); it is not saved over");
      return;
    }
  }
  SettingsFileDamaged = false;
  if (!ReplaceFileContents(path, SaveSettingsFile(s), error))
    Report("the settings are not saved: " + error + "; the old file is unchanged");
}

void TForm1::LoadSettings() {
  const std::string path = WritablePath(SettingsFileName);
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) return;  // the defaults stay
  std::string bytes;
  TLoadedSettings loaded;
  bool read = ReadFileContents(path, bytes);
  try {
    if (read) loaded = LoadSettingsFile(bytes);
  } catch (const std::exception&) {
    read = false;  // memory ran out on it: as good as unreadable
  }
  if (!read) {
    Report("the settings file " + path + " cannot be read; the defaults are used");
    SettingsFileDamaged = true;
    return;
  }
  if (loaded.Damaged) {
    SettingsFileDamaged = true;
    Report("the settings file " + path + " is damaged: what was intact is used, the rest is set back to "
           "the defaults, and the file is kept as " + std::string(DamagedCopyName) + " before it is saved over");
  }
  PairSettings(loaded.Settings, PlayerNames, HighScoreTables, [](auto& file, auto& game) { game = file; });
}

}  // namespace pd
