// Where the main window keeps the player profiles and the high-score tables: the profile
// screens' buttons and keys, the table view, and the calls the game flow makes at its end.
#include "app/main_window.h"
#include "gui/gui_button.h"
#include "gui/gui_inputs.h"
#include "gui/gui_label.h"
#include "platform/key_codes.h"

namespace pd {
namespace {
// The tint of the table's panels, by difficulty.
constexpr TColor TableColors[DifficultyCount] = {0x461BF406u, 0x4808DCF6u, 0x4698AEFAu};
// The tab buttons' glyphs (clicked, normal, disabled) while table d is shown.
struct TTabGlyphs {
  int32_t Clicked, Normal, Disabled;
};
constexpr TTabGlyphs TabGlyphs[DifficultyCount][DifficultyCount] = {
    {{1, 1, 1}, {0, 0, 0}, {2, 0, 0}},
    {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}},
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
};
constexpr std::string_view TabButtons[DifficultyCount] = {"b_highscore_easy", "b_highscore_medium",
                                                          "b_highscore_hard"};

TGuiListBox* ProfileListBox(TGuiBase& gui) { return dynamic_cast<TGuiListBox*>(gui.FindControl("players")); }
}  // namespace

// ---- High scores ----

void TForm1::ResetHighScores() { ResetHighScoreTables(HighScoreTables); }

void TForm1::ShowHighScoreTable() {
  const int d = Game.HighScoreTab;
  if (d < 0 || d >= DifficultyCount) return;
  for (std::string_view panel : {"t1", "t2", "t3"})
    if (TGuiControl* control = GuiBase.FindControl(panel)) control->Bkgrnd.SetColor(TableColors[d]);
  for (int tab = 0; tab < DifficultyCount; ++tab) {
    auto* button = dynamic_cast<TGuiButton*>(GuiBase.FindControl(TabButtons[tab]));
    if (!button) continue;
    button->ClickedGlyph = TabGlyphs[d][tab].Clicked;
    button->NormalGlyph = TabGlyphs[d][tab].Normal;
    button->DisabledGlyph = TabGlyphs[d][tab].Disabled;
  }
  const THighScoreTable& table = HighScoreTables[size_t(d)];
  for (int r = 1; r <= HighScoreRanks; ++r) {
    if (auto* name = dynamic_cast<TGuiLabel*>(GuiBase.FindControl("name" + std::to_string(r))))
      name->SetNameText("", table[size_t(r - 1)].Name, "");  // a name too long for its row is cut
    SetControlCaption("score" + std::to_string(r), table[size_t(r - 1)].Score);
  }
}

int TForm1::InsertHighScore() {
  if (Game.Difficulty >= DifficultyCount) return 0;
  return pd::InsertHighScore(HighScoreTables[Game.Difficulty], Game.PlayerName, GetScore());
}

// ---- Profiles ----

TProfileList TForm1::Profiles() {
  return TProfileList{PlayerNames, Game.PlayerCount, Game.CurrentPlayer, Game.PlayerName};
}

bool TForm1::CreateProfile(std::string_view typedName) { return Profiles().Create(typedName); }

int TForm1::SelectedProfileRow() {
  TGuiListBox* list = ProfileListBox(GuiBase);
  return list && Profiles().Contains(list->ItemIndex) ? list->ItemIndex : -1;
}

void TForm1::UpdateNameScreen(std::string_view edit, std::string_view button,
                              void (TForm1::*create)(TGuiControl*)) {
  const bool named = !TrimSpaces(ControlCaption(edit)).empty();
  SetControlEnabled(button, named && Profiles().CanCreate());
  if (named && Released(vkReturn)) (this->*create)(nullptr);
}

// 1: the first name, when there is no profile.
void TForm1::EnterNameCreate(TGuiControl*) {
  if (!CreateProfile(ControlCaption("edit_name1"))) return;
  ButtonAction(MainMenu);
}

// 17: a new profile.
void TForm1::CreateCreate(TGuiControl*) {
  if (!CreateProfile(ControlCaption("edit_name"))) return;  // full, or nothing but spaces
  ButtonAction(ChangePlayer);
}

// 18: choose, create or delete. Leaving makes the highlighted profile the current one.
void TForm1::Enter18() {
  GuiEnter(ChangePlayer, "scr_change");
  TProfileList profiles = Profiles();
  if (TGuiListBox* list = ProfileListBox(GuiBase)) {
    list->Items.assign(PlayerNames.begin(), PlayerNames.begin() + profiles.SafeCount());
    for (std::string& item : list->Items) item = list->FittedItem(item);  // shown cut, kept whole
    list->ItemIndex = profiles.Contains(Game.CurrentPlayer) ? Game.CurrentPlayer : -1;
  }
  SetControlEnabled("b_change_back", profiles.SafeCount() != 0);
  SetControlEnabled("b_change_create", profiles.CanCreate());
  SetControlEnabled("b_change_delete", SelectedProfileRow() >= 0);
}
void TForm1::Update18() {
  // Delete names the highlighted row: only while there is one.
  SetControlEnabled("b_change_delete", SelectedProfileRow() >= 0);
  if (Released(vkEscape) && Game.PlayerCount > 0) ChangeBack(nullptr);
  Render();
}
void TForm1::Leave18() {
  HideScreen("scr_change");
  Profiles().Choose(SelectedProfileRow());
}
void TForm1::ChangeDelete(TGuiControl*) {
  if (SelectedProfileRow() < 0) return;
  ButtonAction(DeletePlayerQuestion);
}
void TForm1::ChangeCreate(TGuiControl*) {
  if (!Profiles().CanCreate()) return;
  ButtonAction(CreatePlayer);
}

// 19: delete the profile?
void TForm1::DeleteYes(TGuiControl*) {
  PlaySound("check");
  Profiles().DeleteCurrent();
  LeaveState(DeletePlayerQuestion);
  EnterState(ChangePlayer);
}

// ---- The end of a game: the local table, then the online one if the player wants ----

void TForm1::AnswerSendScore(bool online) {
  StopSong(TSong::End);
  StartSong(TSong::Menu);
  PlaySound("check");
  LeaveState(SendScoreQuestion);
  LeaveState(Playing);
  const bool placed = InsertHighScore() > 0;
  EnterState(MainMenu);
  if (placed) {
    Game.HighScoreTab = Game.Difficulty;
    LeaveState(MainMenu);
    EnterState(HighScores);
  }
  if (online) SubmitOnlineScore();  // after the new screen is set up: the table is already kept
}
void TForm1::SendScoreYes(TGuiControl*) { AnswerSendScore(true); }
void TForm1::SendScoreNo(TGuiControl*) { AnswerSendScore(false); }

}  // namespace pd
