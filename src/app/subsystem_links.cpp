// Where the main window reaches the subsystems that are not part of the game yet: the player
// character, the settings file, profiles and high scores
// (screens/), the promotion screen and link launching (promo/). Each link does its subsystem's
// part of a step; until the subsystem arrives it has nothing to do there. The subsystems that
// are built have their links in files of their own (device_init, sound_links, particle_links,
// world_links, gui_links).
#include "app/main_window.h"

namespace pd {

void TForm1::RespawnPlayer() {}
void TForm1::SaveSettings() {}
void TForm1::LoadSettings() {}
void TForm1::ResetHighScores() {}
void TForm1::ShowHighScoreTable() {}
void TForm1::UpdateScoreCountUp() {}
void TForm1::UpdateProfileScreen(uint8_t) {}
void TForm1::DrawShareScreen(float) {}
void TForm1::OpenLinkFile() {}
void TForm1::StartCompanionProgram() {}

}  // namespace pd
