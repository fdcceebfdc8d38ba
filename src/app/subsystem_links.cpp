// Where the main window reaches the subsystems that are not part of the game yet: the online
// score (screens/), the promotion screen and link launching (promo/). Each link does its subsystem's
// part of a step; until the subsystem arrives it has nothing to do there. The subsystems that
// are built have their links in files of their own (device_init, sound_links, particle_links,
// world_links, gui_links, settings_links, profile_links).
#include "app/main_window.h"

namespace pd {

void TForm1::DrawShareScreen(float) {}
void TForm1::OpenLinkFile() {}
void TForm1::StartCompanionProgram() {}
// The online score: the local table is kept before this runs.
void TForm1::SubmitOnlineScore() {}

}  // namespace pd
