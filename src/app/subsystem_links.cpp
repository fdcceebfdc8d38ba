// Where the main window reaches the subsystems that are not part of the game yet: the GUI
// screens (gui/, screens/), the settings file, profiles and high scores (screens/), the
// promotion screen and link launching (promo/). Each link does its subsystem's
// part of a step; until the subsystem arrives it has nothing to do there. The subsystems that
// are built have their links in files of their own (device_init, sound_links, particle_links,
// world_links).
#include "app/main_window.h"
#include "platform/text_util.h"

namespace pd {
namespace {
// Screens ("scr_") and panels ("m_") start hidden; every other control starts shown.
bool ShownAtStart(const std::string& lowerName) {
  return lowerName.rfind("scr_", 0) != 0 && lowerName.rfind("m_", 0) != 0;
}
}  // namespace

void TForm1::GuiProcess() {}
void TForm1::GuiRender() {}
void TForm1::SaveSettings() {}
void TForm1::LoadSettings() {}
void TForm1::ResetHighScores() {}
void TForm1::ShowHighScoreTable() {}
void TForm1::UpdateScoreCountUp() {}
void TForm1::UpdateProfileScreen(uint8_t) {}
void TForm1::ApplyHelloLabel() {}
void TForm1::DrawShareScreen(float) {}
void TForm1::OpenLinkFile() {}
void TForm1::StartCompanionProgram() {}

// Until the GUI exists, the main window remembers which controls are shown, so the states that
// ask (the story's start button, the how-to-play panel) go the way they go with the GUI.
void TForm1::ShowScreen(std::string_view name) { SetControlVisible(name, true); }
void TForm1::HideScreen(std::string_view name) { SetControlVisible(name, false); }
void TForm1::SetControlVisible(std::string_view name, bool visible) { ControlShown[LowerCase(name)] = visible; }
bool TForm1::ControlVisible(std::string_view name) const {
  const std::string key = LowerCase(name);
  auto it = ControlShown.find(key);
  return it != ControlShown.end() ? it->second : ShownAtStart(key);
}
// The first-name screen needs the profile screens; until they exist the main menu is the first
// screen, so no start ends in a screen that cannot be left.
bool TForm1::ProfileScreensReady() const { return false; }
void TForm1::SetControlEnabled(std::string_view, bool) {}
void TForm1::SetControlCaption(std::string_view, const std::string&) {}
void TForm1::FocusControl(std::string_view) {}

}  // namespace pd
