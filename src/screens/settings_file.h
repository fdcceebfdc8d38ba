#pragma once
// The settings file "Config.cfg": what the player set, kept between runs. One field a line,
// each line the field's text padded with "%" and passed through the text encoder, lines
// ending in CR LF. Writing and reading are pure: bytes in, settings out, and back.
#include <array>
#include <string>
#include <string_view>

#include "screens/high_scores.h"
#include "screens/profiles.h"

namespace pd {

constexpr int MaxKeyCodes = 21;
constexpr int ActionKeyCount = 4;  // walk left, walk right, jump, fire
constexpr int MaxVolume = 250, VolumeStep = 25;

struct TSettings {
  bool FullScreen = false;
  bool Antialias = true;
  int MusicVolume = MaxVolume;
  int EffectsVolume = MaxVolume;
  std::string PlayerCountry;
  std::string PlayerName;
  THighScoreTables HighScoreTables = DefaultHighScoreTables();
  int PlayerCount = 0;
  int CurrentPlayer = 0;
  TProfileNames PlayerNames;
  int KeyCount = ActionKeyCount;
  std::array<int, MaxKeyCodes> KeyCodes{37, 39, 38, 32};  // left, right, up arrow, space
  bool operator==(const TSettings&) const = default;
};

// The file's bytes for these settings.
std::string SaveSettingsFile(const TSettings& settings);

struct TLoadedSettings {
  TSettings Settings;
  // Some field was missing, not a number, out of range or contradicting another: those fields
  // hold their defaults, every intact field holds what the file said.
  bool Damaged = false;
};

// Reads the file's bytes field by field into fresh settings. Never fails: whatever cannot be
// read keeps its default.
TLoadedSettings LoadSettingsFile(std::string_view bytes);

// One field's line (without CR LF): the text padded to a multiple of `padding` and encoded.
// A text that ends in "%" gets an end mark first, so that the reader, which drops the padding,
// gives it back exactly.
std::string EncodeSettingsField(std::string_view text, size_t padding);
std::string DecodeSettingsField(std::string_view line);

}  // namespace pd
