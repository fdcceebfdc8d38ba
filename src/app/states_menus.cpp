// The menu states: logo, main menu and its sub-screens, questions, story and the way out.
#include "app/main_window.h"
#include "app/random.h"
#include "gui/gui_label.h"
#include "platform/key_codes.h"
#include "platform/text_util.h"
#include "screens/languages.h"

namespace pd {
namespace {
// Logo timing in frame ticks: fade in, hold, fade out, then the main menu.
constexpr int LogoFadeInFrom = 30, LogoFadeInTo = 115, LogoFadeOutFrom = 252, LogoFadeOutTo = 382;
constexpr int LogoEndTicks = 395;
constexpr int LogoFadeInStep = 3, LogoFadeOutStep = 2, LogoCutOff = 5;
constexpr int MainMenuClouds = 9;
}  // namespace

// 1: the first player's name.
void TForm1::Enter1() {
  GuiEnter(FirstPlayerName, "scr_entername");
  SetControlCaption("edit_name1", "");
  FocusControl("edit_name1");
}
void TForm1::Update1() {
  UpdateNameScreen("edit_name1", "b_entername_create", &TForm1::EnterNameCreate);
  Render();
}
void TForm1::Leave1() { HideScreen("scr_entername"); }

// 3: the logo. Its timing is counted in frame ticks, so it lasts about 2 s at 200 fps.
void TForm1::Enter3() {
  CreateLogoSprite();
  LogoAlpha = 0;
  StateTime = 0;
  LogoTicks = 0;
  Game.ScreenState = LogoScreen;
}
void TForm1::Update3() {
  ++LogoTicks;
  if (LogoTicks > LogoFadeInFrom && LogoTicks < LogoFadeInTo) LogoAlpha += LogoFadeInStep;
  if (LogoTicks > LogoFadeOutFrom && LogoTicks < LogoFadeOutTo) {
    LogoAlpha -= LogoFadeOutStep;
    if (LogoAlpha < LogoCutOff) LogoAlpha = 0;
  }
  ApplyLogoAlpha();
  if (LogoTicks > LogoEndTicks) {
    LeaveState(LogoScreen);
    EnterState(MainMenu);
    if (Game.PlayerCount <= 0) {
      EnterState(FirstPlayerName);
      HideScreen("scr_mainmenu");
    }
  }
  Render();
}
void TForm1::Leave3() { KillLogoSprite(); }

// 4: the main menu.
void TForm1::Enter4() {
  GuiEnter(MainMenu, "scr_mainmenu");
  ApplyHelloLabel();
  while (LevelCloudCount() < MainMenuClouds && AddCloudAt(float(Random(1100) - 300))) {
  }
}
void TForm1::Update4() {
  if (Released(vkEscape)) MainMenuExit(nullptr);
  else MenuKeys("scr_mainmenu");
  Render();
}
void TForm1::Leave4() {
  HideScreen("scr_mainmenu");
  Game.ScreenState = MainMenuLeft;
}

// 5: help pages.
void TForm1::Enter5() {
  HelpPage = 0;
  HelpPageCount = 4;
  GuiEnter(Help, "scr_help");
}
void TForm1::Update5() {
  if (Released(vkEscape)) HelpBack(nullptr);
  else MenuKeys("scr_help");
  Render();
}
void TForm1::Leave5() { HideScreen("scr_help"); }

// 6: options.
void TForm1::Enter6() { GuiEnter(Options, "scr_options"); }
void TForm1::Update6() {
  if (Released(vkEscape)) OptionsBack(nullptr);
  else MenuKeys("scr_options");
  Render();
}
void TForm1::Leave6() {
  HideScreen("scr_options");
  SaveSettings();
}

// 7: high scores.
void TForm1::Enter7() {
  GuiEnter(HighScores, "scr_highscore");
  ShowHighScoreTable();
}
void TForm1::Update7() {
  if (Released(vkEscape)) HighScoreBack(nullptr);
  else MenuKeys("scr_highscore");
  Render();
}
void TForm1::Leave7() { HideScreen("scr_highscore"); }

// 8: clear the high scores?
void TForm1::Enter8() { GuiEnter(ClearHighScoresQuestion, "scr_clear"); }
void TForm1::Update8() {
  // Escape wins over Enter released in the same tick: the answer that destroys must not be
  // taken from ambiguous input.
  if (Released(vkEscape)) ClearNo(nullptr);
  else if (ReleasedYes()) ClearYes(nullptr);
  Render();
}
void TForm1::Leave8() { HideScreen("scr_clear"); }

// 9: leave the game?
void TForm1::Enter9() { GuiEnter(ExitGameQuestion, "scr_exitgame"); }
void TForm1::Update9() {
  if (Released(vkEscape)) ExitNo(nullptr);  // Escape wins over Enter in the same tick
  else if (ReleasedYes()) ExitYes(nullptr);
  Render();
}
void TForm1::Leave9() { HideScreen("scr_exitgame"); }

// 13: choose the difficulty; its buttons lead on to the story.
void TForm1::Enter13() { GuiEnter(ChooseDifficulty, "scr_choosedif"); }
void TForm1::Update13() {
  if (Released(vkEscape)) ChooseDifBack(nullptr);
  else MenuKeys("scr_choosedif");
  Render();
}
void TForm1::Leave13() { HideScreen("scr_choosedif"); }

// 17: create a profile.
void TForm1::Enter17() {
  GuiEnter(CreatePlayer, "scr_create");
  SetControlCaption("edit_name", "");
  FocusControl("edit_name");
}
void TForm1::Update17() {
  if (Released(vkEscape)) {  // back without a sound
    LeaveState(CreatePlayer);
    EnterState(ChangePlayer);
  } else {
    UpdateNameScreen("edit_name", "b_create_create", &TForm1::CreateCreate);
  }
  Render();
}
void TForm1::Leave17() { HideScreen("scr_create"); }

// 19: delete the profile?
void TForm1::Enter19() {
  const bool named = Profiles().Contains(Game.CurrentPlayer);
  if (auto* name = dynamic_cast<TGuiLabel*>(GuiBase.FindControl("delete_name")))
    name->SetNameText("", named ? PlayerNames[size_t(Game.CurrentPlayer)] : std::string(), "");
  GuiEnter(DeletePlayerQuestion, "scr_delete");
}
void TForm1::Update19() {
  if (Released(vkEscape)) DeleteNo(nullptr);  // Escape wins over Enter in the same tick
  else if (ReleasedYes()) DeleteYes(nullptr);
  Render();
}
void TForm1::Leave19() { HideScreen("scr_delete"); }

// 24, 25, 26: sound, graphics and control options.
void TForm1::Enter24() {
  GuiEnter(SoundOptions, "scr_sound");
  ShowVolumes();
}
void TForm1::Update24() {
  if (Released(vkEscape)) SoundBack(nullptr);
  else MenuKeys("scr_sound");
  Render();
}
void TForm1::Leave24() { HideScreen("scr_sound"); }
void TForm1::Enter25() {
  GuiEnter(GraphicsOptions, "scr_graphics");
  ShowDisplayToggles();
}
void TForm1::Update25() {
  if (Released(vkEscape)) GraphicsBack(nullptr);
  else MenuKeys("scr_graphics");
  Render();
}
void TForm1::Leave25() { HideScreen("scr_graphics"); }
// The free-key sets are made again from the bindings on the way in and out, so whatever the
// boxes did, no two actions share a key.
void TForm1::Enter26() {
  GuiEnter(ControlOptions, "scr_controls");
  RecomputeFreeKeys();
  ShowKeyBindings();
  CapturedKeyHeld = 0;
}
void TForm1::Update26() {
  const bool capturing = KeyCaptureBusy();
  if (Released(vkEscape)) ControlsBack(nullptr);  // never captured: it always leaves
  else if (!capturing) MenuKeys("scr_controls");
  Render();
}
void TForm1::Leave26() {
  StoreKeyBindings();
  RecomputeFreeKeys();
  HideScreen("scr_controls");
}

// 29: the player's country for an online score.
void TForm1::Enter29() {
  GuiEnter(EnterCountry, "scr_ycountry");
  SetControlCaption("e_ycountry", Game.PlayerCountry);
  FocusControl("e_ycountry");
  SetControlEnabled("b_ycountry_next", false);
  SetControlVisible("b_ycountry_next", true);
}
// Only Enter confirms: Space types the space of "Новая Зеландия".
void TForm1::Update29() {
  const bool named = !TrimSpaces(ControlCaption("e_ycountry")).empty();
  SetControlEnabled("b_ycountry_next", named);
  if (named && Released(vkReturn)) CountryNext(nullptr);
  Render();
}
void TForm1::Leave29() {
  Game.PlayerCountry = ControlCaption("e_ycountry");  // as typed, spaces kept
  HideScreen("scr_ycountry");
}

// 30: the exit promotion; the only state the window may close from.
void TForm1::Enter30() {
  FinishStartup();  // the exit page
  Game.ScreenState = ExitPromotion;
  Timer1.Enabled = true;
  if (ShareScreen && !ShareScreen->HasContent) {
    ShareScreen->Countdown = 0;
    Host.Close();
  }
}
void TForm1::Update30() {
  if (ShareScreen && ShareScreen->Countdown <= 0 &&
      (Released(vkEscape) || Released(vkReturn) || Released(vkSpace)))
    Host.Close();
  Render();
}

// 31: the story, four pages.
void TForm1::Enter31() {
  Game.StoryPage = 0;
  GuiEnter(Story, "scr_prehistory");
  SetControlVisible("b_prehistory_start", true);
  SetControlCaption("b_prehistory_next", Tr("Далее"));
  BindClick("b_prehistory_next", &TForm1::PrehistoryNext);
}
void TForm1::Update31() {
  if (ReleasedYes()) {
    if (ControlVisible("b_prehistory_start")) PrehistoryNext(nullptr);
    else PrehistoryStart(nullptr);
  }
  Render();
}
void TForm1::Leave31() { HideScreen("scr_prehistory"); }

void TForm1::StoryNextPage() {
  PlaySound("check");
  Game.StoryPage += 1;
  if (Game.StoryPage >= 3) {
    SetControlVisible("b_prehistory_start", false);
    SetControlCaption("b_prehistory_next", Tr("Играть"));
    BindClick("b_prehistory_next", &TForm1::PrehistoryStart);
  }
}

void TForm1::StoryStart() {
  PlaySound("check");
  StopSong(TSong::Menu);
  StartSong(TSong::Level);
  LeaveState(Story);
  EnterState(Playing);
  EnterState(HowToPlay);
}

}  // namespace pd
