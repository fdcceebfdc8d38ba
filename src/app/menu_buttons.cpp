// The menu buttons: one routine per button, bound once at start-up. A click and the screen's
// keyboard shortcut run the very same routine, sound included.
#include <algorithm>

#include "app/language_links.h"
#include "app/main_window.h"
#include "gui/gui_button.h"
#include "gui/gui_panels.h"
#include "platform/key_codes.h"
#include "platform/text_util.h"

namespace pd {
namespace {
// Both starting values are read only by NewGame, so each new game starts at level 1 with a shot
// life of 0.6.
constexpr int StartLevel = 1;
constexpr float StartShotLife = 0.6f;
}  // namespace

// If no control has this name, nothing is bound and no error is raised. The lambda holds the raw
// this pointer, so a bound control may only be clicked while this form exists.
void TForm1::BindClick(std::string_view name, void (TForm1::*handler)(TGuiControl*)) {
  if (TGuiControl* control = GuiBase.FindControl(name))
    control->OnClick = [this, handler](TGuiControl* sender) { (this->*handler)(sender); };
}

// Each call assigns OnClick again, so running this twice replaces the handlers rather than
// stacking them. The language button is bound by its own helper instead of by name here.
void TForm1::BindButtons() {
  BindClick("b_mainmenu_startgame", &TForm1::MainMenuStartGame);
  BindClick("b_mainmenu_highscore", &TForm1::MainMenuHighScore);
  BindClick("b_mainmenu_options", &TForm1::MainMenuOptions);
  BindClick("b_mainmenu_help", &TForm1::MainMenuHelp);
  BindClick("b_mainmenu_exit", &TForm1::MainMenuExit);
  BindClick("b_mainmenu_presshere", &TForm1::MainMenuPressHere);
  BindClick("b_mainmenu_logo", &TForm1::MainMenuLogo);
  BindClick("b_exit_yes", &TForm1::ExitYes);
  BindClick("b_exit_no", &TForm1::ExitNo);
  BindClick("b_help_back", &TForm1::HelpBack);
  BindClick("b_help_previous", &TForm1::HelpPrevious);
  BindClick("b_help_next", &TForm1::HelpNext);
  BindClick("b_highscore_back", &TForm1::HighScoreBack);
  BindClick("b_highscore_clear", &TForm1::HighScoreClear);
  BindClick("b_highscore_easy", &TForm1::HighScoreEasy);
  BindClick("b_highscore_medium", &TForm1::HighScoreMedium);
  BindClick("b_highscore_hard", &TForm1::HighScoreHard);
  BindClick("b_highscore_view", &TForm1::HighScoreView);
  BindClick("b_clear_yes", &TForm1::ClearYes);
  BindClick("b_clear_no", &TForm1::ClearNo);
  BindClick("b_change_back", &TForm1::ChangeBack);
  BindClick("b_change_delete", &TForm1::ChangeDelete);
  BindClick("b_change_create", &TForm1::ChangeCreate);
  BindClick("b_delete_no", &TForm1::DeleteNo);
  BindClick("b_delete_yes", &TForm1::DeleteYes);
  BindClick("b_create_create", &TForm1::CreateCreate);
  BindClick("b_entername_create", &TForm1::EnterNameCreate);
  BindClick("b_sendscore_yes", &TForm1::SendScoreYes);
  BindClick("b_sendscore_no", &TForm1::SendScoreNo);
  BindClick("b_options_back", &TForm1::OptionsBack);
  BindClick("b_options_graphics", &TForm1::OptionsGraphics);
  BindClick("b_options_sound", &TForm1::OptionsSound);
  BindClick("b_options_controls", &TForm1::OptionsControls);
  BindLanguageButton(*this);
  BindClick("b_sound_back", &TForm1::SoundBack);
  BindClick("b_sound_musicmin", &TForm1::SoundMusicMin);
  BindClick("b_sound_musicmax", &TForm1::SoundMusicMax);
  BindClick("b_sound_fxmax", &TForm1::SoundFxMax);
  BindClick("b_sound_fxmin", &TForm1::SoundFxMin);
  BindClick("b_graphics_back", &TForm1::GraphicsBack);
  BindClick("b_fullscreen", &TForm1::GraphicsFullScreen);
  BindClick("b_antialias", &TForm1::GraphicsAntialias);
  BindClick("b_controls_back", &TForm1::ControlsBack);
  BindClick("b_controls_default", &TForm1::ControlsDefault);
  BindClick("b_exitmm_yes", &TForm1::ExitToMenuYes);
  BindClick("b_exitmm_no", &TForm1::ExitToMenuNo);
  BindClick("b_yourscore_next", &TForm1::YourScoreNext);
  BindClick("b_choosedif_back", &TForm1::ChooseDifBack);
  BindClick("b_choosedif_easy", &TForm1::ChooseDifEasy);
  BindClick("b_choosedif_medium", &TForm1::ChooseDifMedium);
  BindClick("b_choosedif_hard", &TForm1::ChooseDifHard);
  BindClick("b_stagecomplete_next", &TForm1::StageCompleteNext);
  BindClick("b_ycountry_next", &TForm1::CountryNext);
  BindClick("b_prehistory_start", &TForm1::PrehistoryStart);
  BindClick("b_prehistory_next", &TForm1::PrehistoryNext);
  BindClick("b_howtoplay_next", &TForm1::HowToPlayNext);
}

// ---- Keyboard ----

namespace {
// The screen's buttons that a click would reach, in tree order (top to bottom as laid out).
void CollectButtons(TGuiControl* control, std::vector<TGuiControl*>& out) {
  // The walk is depth-first in child order. A hidden child is skipped together with everything
  // under it. A button that is disabled or has no OnClick is left out, but its children are still
  // searched.
  for (int i = 0; i < control->ChildCount(); ++i) {
    TGuiControl* child = control->Child(i);
    if (!child->Visible()) continue;
    if (dynamic_cast<TGuiButton*>(child) && child->Enabled() && child->OnClick) out.push_back(child);
    CollectButtons(child, out);
  }
}
}  // namespace

// The hover flag is cleared before the pointer is forgotten, so no button keeps a highlight that
// the keyboard no longer owns.
void TForm1::DropKeyButton() {
  if (KeyButton) KeyButton->MouseOver = false;
  KeyButton = nullptr;
}

// Nothing happens if the named screen is missing or hidden, or if it has no clickable buttons.
void TForm1::MenuKeys(std::string_view screenName) {
  TGuiControl* screen = GuiBase.FindControl(screenName);
  if (!screen || !screen->Visible()) return;
  std::vector<TGuiControl*> buttons;
  CollectButtons(screen, buttons);
  if (buttons.empty()) return;
  const int n = int(buttons.size());
  const auto found = std::find(buttons.begin(), buttons.end(), KeyButton);
  // at is -1 when KeyButton is null or is not among this screen's current buttons, for example
  // after a screen change.
  const int at = found == buttons.end() ? -1 : int(found - buttons.begin());
  // If both kinds of arrow are released together, Down or Right wins and the step is +1. If no
  // arrow is released, the step is 0.
  const int step = (Released(vkDown) || Released(vkRight)) ? 1 : (Released(vkUp) || Released(vkLeft)) ? -1 : 0;
  if (step != 0) {
    DropKeyButton();
    // With n = 4: from no choice, +1 picks index 0 and -1 picks index 3. From index 3, +1 gives
    // (3+1+4)%4 = 0. From index 0, -1 gives (0-1+4)%4 = 3. Adding n keeps the left operand
    // non-negative before the modulo.
    KeyButton = buttons[size_t(at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n)];
    // The keyboard choice is shown with the same MouseOver flag that the mouse uses.
    KeyButton->MouseOver = true;
  } else if (ReleasedYes() && at >= 0) {
    // The pointer is kept and the highlight dropped before the call, so the handler, which may
    // switch screens, starts with no keyboard choice. It runs the same OnClick as a mouse click.
    TGuiControl* button = KeyButton;
    DropKeyButton();
    button->OnClick(button);
  }
}

// ---- Main menu ----

void TForm1::NewGame() {
  SetScore(0);
  Game.LevelNumber = StartLevel;
  EndGameShown = LifeLost = LevelComplete = false;
  // The difficulty is clamped to 2, so only the first three entries are read. For example, a
  // Difficulty of 5 uses entry 2.
  SetLives(Game.LivesByDifficulty[std::min<size_t>(Game.Difficulty, 2)]);
  PrepareLevelStart();
  // Unlike a new level, a new game also ends the long shots (a bonus can still run, or arrive
  // as the last level is cleared, when a game ends).
  if (Level) Level->LongShotsTime = 0;
  // The speed factors and shot life are reset here, so nothing from the previous game carries
  // over.
  Game.MonsterSpeedFactor = Game.PlayerSpeedFactor = 1.0f;
  Game.ShotLife = StartShotLife;
}

void TForm1::MainMenuStartGame(TGuiControl*) {
  NewGame();
  ButtonAction(ChooseDifficulty);
}
// The sound and state change are done by hand here, and the table always opens on tab 0.
void TForm1::MainMenuHighScore(TGuiControl*) {
  PlaySound("check");
  Game.HighScoreTab = 0;
  LeaveState(Game.ScreenState);
  EnterState(HighScores);
}
void TForm1::MainMenuOptions(TGuiControl*) { ButtonAction(Options); }
void TForm1::MainMenuHelp(TGuiControl*) { ButtonAction(Help); }
void TForm1::MainMenuExit(TGuiControl*) { ButtonAction(ExitGameQuestion); }
void TForm1::MainMenuPressHere(TGuiControl*) { ButtonAction(ChangePlayer); }
void TForm1::MainMenuLogo(TGuiControl*) { OpenLinkFile(); }

// ---- Exit question and help ----

void TForm1::ExitYes(TGuiControl*) {
  // Whatever screen is current is left, and ExitPromotion is entered with no sound.
  LeaveState(Game.ScreenState);
  EnterState(ExitPromotion);
}
void TForm1::ExitNo(TGuiControl*) { ButtonAction(MainMenu); }
void TForm1::HelpBack(TGuiControl*) { ButtonAction(MainMenu); }
void TForm1::HelpPrevious(TGuiControl*) {
  PlaySound("check");
  // HelpPage stays within 0 to HelpPageCount - 1. The sound still plays when the first page is
  // already shown.
  if (HelpPage > 0) --HelpPage;
}
void TForm1::HelpNext(TGuiControl*) {
  PlaySound("check");
  // On the last page the click only plays the sound.
  if (HelpPage < HelpPageCount - 1) ++HelpPage;
}

// ---- High scores and profiles ----

void TForm1::HighScoreBack(TGuiControl*) { ButtonAction(MainMenu); }
void TForm1::HighScoreClear(TGuiControl*) { ButtonAction(ClearHighScoresQuestion); }
// Tabs 0, 1 and 2 use the same numbers as the difficulties chosen in PickDifficulty.
void TForm1::HighScoreEasy(TGuiControl*) {
  PlaySound("check");
  Game.HighScoreTab = 0;
  ShowHighScoreTable();
}
void TForm1::HighScoreMedium(TGuiControl*) {
  PlaySound("check");
  Game.HighScoreTab = 1;
  ShowHighScoreTable();
}
void TForm1::HighScoreHard(TGuiControl*) {
  PlaySound("check");
  Game.HighScoreTab = 2;
  ShowHighScoreTable();
}
// HighScores is left and entered again, so the screen starts over after the table is reset.
void TForm1::ClearYes(TGuiControl*) {
  PlaySound("check");
  ResetHighScores();
  LeaveState(Game.ScreenState);
  EnterState(HighScores);
}
void TForm1::ClearNo(TGuiControl*) { ButtonAction(HighScores); }
void TForm1::ChangeBack(TGuiControl*) { ButtonAction(MainMenu); }
void TForm1::DeleteNo(TGuiControl*) { ButtonAction(ChangePlayer); }

// ---- Options ----

void TForm1::OptionsBack(TGuiControl*) { ButtonAction(MainMenu); }
void TForm1::OptionsGraphics(TGuiControl*) { ButtonAction(GraphicsOptions); }
void TForm1::OptionsSound(TGuiControl*) { ButtonAction(SoundOptions); }
void TForm1::OptionsControls(TGuiControl*) { ButtonAction(ControlOptions); }
void TForm1::SoundBack(TGuiControl*) { ButtonAction(Options); }
void TForm1::GraphicsBack(TGuiControl*) { ButtonAction(Options); }
void TForm1::ControlsBack(TGuiControl*) { ButtonAction(Options); }

// The result is clamped to 0..VolumeMax. For example, with a step of 10 and a maximum of 100, 95
// becomes 100 and 5 minus 10 becomes 0.
void TForm1::StepVolume(int& volume, int step) {
  volume = std::clamp(volume + step, 0, VolumeMax);
  ShowVolumes();
}
void TForm1::SoundMusicMin(TGuiControl*) {
  // Music needs ApplyMusicVolume after the step. The effects buttons make no such call.
  StepVolume(Game.MusicVolume, -VolumeStep);
  ApplyMusicVolume();
  PlaySound("check");
}
void TForm1::SoundMusicMax(TGuiControl*) {
  StepVolume(Game.MusicVolume, VolumeStep);
  ApplyMusicVolume();
  PlaySound("check");
}
void TForm1::SoundFxMax(TGuiControl*) {
  StepVolume(Game.EffectsVolume, VolumeStep);
  PlaySound("check");
}
void TForm1::SoundFxMin(TGuiControl*) {
  StepVolume(Game.EffectsVolume, -VolumeStep);
  PlaySound("check");
}
// With a device, the flag is set from the mode the device reports, so a failed switch leaves the
// flag matching the display. Without a device, only the flag flips.
void TForm1::GraphicsFullScreen(TGuiControl*) {
  PlaySound("check");
  if (TRenderDevice* device = Host.Device()) {
    device->SetWindowed(!Game.FullScreen);  // the other mode
    Game.FullScreen = !device->Windowed();  // the mode the display took
    if (device->Windowed()) Host.CenterWindow();
  } else {
    Game.FullScreen = !Game.FullScreen;
  }
  ShowDisplayToggles();
}
void TForm1::GraphicsAntialias(TGuiControl*) {
  PlaySound("check");
  Game.Antialias = !Game.Antialias;
  // The flag flips even when there is no device to apply it to.
  if (TRenderDevice* device = Host.Device()) device->Canvas().SetAntialias(Game.Antialias);
  ShowDisplayToggles();
}
void TForm1::ControlsDefault(TGuiControl*) {
  PlaySound("check");
  // The count copied is KeyCount clamped to 0..KeyCodes.size(). A negative KeyCount copies
  // nothing, and a KeyCount of 12 with 10 slots copies 10.
  std::copy_n(Game.DefaultKeyCodes.begin(), std::clamp<size_t>(size_t(std::max(Game.KeyCount, 0)), 0, Game.KeyCodes.size()),
              Game.KeyCodes.begin());
  // The free keys are recomputed only after every default has been copied in.
  RecomputeFreeKeys();
  ShowKeyBindings();
}

// ---- Game flow ----

void TForm1::ExitToMenuYes(TGuiControl*) {
  // The level song is swapped for the menu song before the score screen is shown.
  StopSong(TSong::Level);
  StartSong(TSong::Menu);
  ButtonAction(YourScore);
}
void TForm1::ExitToMenuNo(TGuiControl*) {
  PlaySound("check");
  // Only the question state is left. Playing is set directly rather than entered.
  LeaveState(ExitToMenuQuestion);
  Game.ScreenState = Playing;  // resume without reloading the level
  SetCursorVisible(false);
}
void TForm1::YourScoreNext(TGuiControl*) { ButtonAction(EnterCountry); }
void TForm1::ChooseDifBack(TGuiControl*) { ButtonAction(MainMenu); }
// 0, 1 and 2 are the only values passed here, which matches the clamp to 2 in NewGame.
void TForm1::PickDifficulty(uint8_t difficulty) {
  Game.Difficulty = difficulty;
  ButtonAction(Story);
}
void TForm1::ChooseDifEasy(TGuiControl*) { PickDifficulty(0); }
void TForm1::ChooseDifMedium(TGuiControl*) { PickDifficulty(1); }
void TForm1::ChooseDifHard(TGuiControl*) { PickDifficulty(2); }
void TForm1::StageCompleteNext(TGuiControl*) {
  // Both states are left first and the level number is raised before Playing is entered, so
  // EnterState sees the next level.
  LeaveState(StageComplete);
  LeaveState(Playing);
  Game.LevelNumber += 1;
  EnterState(Playing);
}
void TForm1::CountryNext(TGuiControl*) { ButtonAction(SendScoreQuestion); }
void TForm1::PrehistoryStart(TGuiControl*) { StoryStart(); }
void TForm1::PrehistoryNext(TGuiControl*) { StoryNextPage(); }
void TForm1::HowToPlayNext(TGuiControl*) {
  // As in ExitToMenuNo, Playing is set directly, without EnterState.
  LeaveState(HowToPlay);
  Game.ScreenState = Playing;
}

}  // namespace pd
