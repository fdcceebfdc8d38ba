// Where the main window reaches the subsystems that are not part of the game yet: the settings
// file, profiles and high scores (screens/). Each link does its subsystem's
// part of a step; until the subsystem arrives it has nothing to do there. The subsystems that
// are built have their links in files of their own (device_init, sound_links, particle_links,
// world_links, gui_links, promo_links, online_links).
#include "app/main_window.h"

namespace pd {

void TForm1::SaveSettings() {}
void TForm1::LoadSettings() {}
void TForm1::ResetHighScores() {}
void TForm1::ShowHighScoreTable() {}
void TForm1::UpdateProfileScreen(uint8_t) {}

// The first-name, country and send-score screens need the profile and score screens' own
// keys; until those exist the main menu comes in their place, so no start and no game ends
// in a screen that cannot be left.
bool TForm1::ProfileScreensReady() const { return false; }

}  // namespace pd
