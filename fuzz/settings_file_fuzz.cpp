// The settings file reader must take any bytes: no crash, no hang, and what it reads is always
// settings the game can run on, which the writer turns into a file that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "screens/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const pd::TLoadedSettings loaded = pd::LoadSettingsFile(bytes);
  const pd::TSettings& s = loaded.Settings;
  const bool usable = s.PlayerCount >= 0 && s.PlayerCount <= pd::MaxProfiles && s.CurrentPlayer >= 0 &&
                      (s.PlayerCount == 0 || s.CurrentPlayer < s.PlayerCount) && s.MusicVolume >= 0 &&
                      s.MusicVolume <= pd::MaxVolume && s.EffectsVolume >= 0 && s.EffectsVolume <= pd::MaxVolume &&
                      s.KeyCount >= pd::ActionKeyCount && s.KeyCount <= pd::MaxKeyCodes;
  if (!usable) std::abort();
  const pd::TLoadedSettings again = pd::LoadSettingsFile(pd::SaveSettingsFile(s));
  if (again.Damaged || !(again.Settings == s)) std::abort();
  return 0;
}
