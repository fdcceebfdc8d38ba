// Where the main window keeps what the player set: the settings file is read once at start-up
// and written whenever the options hub is left and when the window closes.
#include <cstdio>
#include <filesystem>

#include "app/main_window.h"
#include "platform/file_replace.h"
#include "screens/settings_file.h"

namespace pd {
namespace {
constexpr std::string_view SettingsFileName = "Config.cfg";
constexpr std::string_view DamagedCopyName = "Config.cfg.bad";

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
  s.FullScreen = Game.FullScreen;
  s.Antialias = Game.Antialias;
  s.MusicVolume = Game.MusicVolume;
  s.EffectsVolume = Game.EffectsVolume;
  s.PlayerCountry = Game.PlayerCountry;
  s.PlayerName = Game.PlayerName;
  s.HighScoreTables = HighScoreTables;
  s.PlayerCount = Game.PlayerCount;
  s.CurrentPlayer = Game.CurrentPlayer;
  s.PlayerNames = PlayerNames;
  s.KeyCount = Game.KeyCount;
  std::copy(Game.KeyCodes.begin(), Game.KeyCodes.end(), s.KeyCodes.begin());

  const std::string path = WritablePath(SettingsFileName);
  std::string error;
  // What a damaged file still held is not destroyed by the first save over it.
  if (SettingsFileDamaged) {
    std::string old;
    const std::string copy = WritablePath(DamagedCopyName);
    if (ReadFileContents(path, old) && ReplaceFileContents(copy, old, error)) {
      Report("the damaged settings file is kept as " + copy);
      SettingsFileDamaged = false;
    } else {
      Report("the damaged settings file cannot be kept (" + error + "); it is not overwritten");
      return;
    }
  }
  if (!ReplaceFileContents(path, SaveSettingsFile(s), error))
    Report("the settings are not saved: " + error + "; the old file is unchanged");
}

void TForm1::LoadSettings() {
  const std::string path = WritablePath(SettingsFileName);
  if (!std::filesystem::exists(path)) return;  // the defaults stay
  std::string bytes;
  if (!ReadFileContents(path, bytes)) {
    Report("the settings file " + path + " cannot be read; the defaults are used");
    SettingsFileDamaged = true;
    return;
  }
  const TLoadedSettings loaded = LoadSettingsFile(bytes);
  const TSettings& s = loaded.Settings;
  if (loaded.Damaged) {
    SettingsFileDamaged = true;
    Report("the settings file " + path + " is damaged: what was intact is used, the rest is set back to "
           "the defaults, and the file is kept as " + std::string(DamagedCopyName) + " before it is saved over");
  }
  Game.FullScreen = s.FullScreen;
  Game.Antialias = s.Antialias;
  Game.MusicVolume = s.MusicVolume;
  Game.EffectsVolume = s.EffectsVolume;
  Game.PlayerCountry = s.PlayerCountry;
  Game.PlayerName = s.PlayerName;
  HighScoreTables = s.HighScoreTables;
  Game.PlayerCount = s.PlayerCount;
  Game.CurrentPlayer = s.CurrentPlayer;
  PlayerNames = s.PlayerNames;
  Game.KeyCount = s.KeyCount;
  std::copy(s.KeyCodes.begin(), s.KeyCodes.end(), Game.KeyCodes.begin());
}

}  // namespace pd
