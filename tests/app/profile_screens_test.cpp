// The profile and high-score screens on the shipped screen file.
#include "app/form_fixture.h"
#include "gui/gui_button.h"
#include "gui/gui_inputs.h"
#include "platform/key_codes.h"

namespace pd::test {
namespace {

class ProfileScreensTest : public FormTest {
 protected:
  // Assumes the shipped screen file has a list box named "players"; the cast result is
  // dereferenced directly.
  TGuiListBox& List() { return *dynamic_cast<TGuiListBox*>(Form->GuiBase.FindControl("players")); }
  // Reads the control's current state; enable states are updated on frames, so tests Tick before
  // checking them after a change.
  bool Enabled(const std::string& name) { return Form->GuiBase.FindControl(name)->Enabled(); }
  // On the create screen: type a name and press Enter.
  void CreateByKeys(const std::string& name) {
    Form->SetControlCaption("edit_name", name);
    Tick();
    Key(vkReturn);
    Tick();
  }
  void MakeProfiles(std::initializer_list<const char*> names) {
    // ASSERT inside a helper returns only from the helper, but the test is still marked failed.
    for (const char* name : names) ASSERT_TRUE(Form->CreateProfile(name));
  }
};

TEST_F(ProfileScreensTest, FirstNameByEnterGreetsThePlayer) {
  Form->EnterState(MainMenu);
  Form->EnterState(FirstPlayerName);
  Tick();
  // The create button starts disabled while the edit box is empty.
  EXPECT_FALSE(Enabled("b_entername_create")) << "nothing typed";
  // A name made only of spaces, confirmed with Enter, must not leave the screen.
  Form->SetControlCaption("edit_name1", "  ");
  Key(vkReturn);
  Tick();
  EXPECT_EQ(Game.ScreenState, FirstPlayerName) << "a name of spaces is no name";
  // The trailing space is trimmed on confirm: PlayerName is expected as "Ann".
  Form->SetControlCaption("edit_name1", "Ann ");
  // Space is sent while the box already holds a name, to show it is not a confirm key here.
  Key(vkSpace);
  Tick();
  EXPECT_EQ(Game.ScreenState, FirstPlayerName) << "Space types a space, it does not confirm";
  EXPECT_TRUE(Enabled("b_entername_create"));
  Key(vkReturn);
  Tick();
  EXPECT_EQ(Game.ScreenState, MainMenu);
  EXPECT_EQ(Game.PlayerCount, 1);
  EXPECT_EQ(Game.PlayerName, "Ann");
  EXPECT_EQ(Form->ControlCaption("hello"), L1251("Привет, Ann!"));
  EXPECT_FALSE(Form->ControlVisible("scr_entername"));
}

TEST_F(ProfileScreensTest, TenProfilesAndTheEleventhIsRefusedAlsoByItsShortcuts) {
  Form->EnterState(MainMenu);
  Click("b_mainmenu_presshere");
  ASSERT_EQ(Game.ScreenState, ChangePlayer);
  // With no profiles, back and delete are disabled, and Escape, the key equivalent of back, does
  // nothing either.
  EXPECT_FALSE(Enabled("b_change_back"));
  EXPECT_FALSE(Enabled("b_change_delete"));
  Key(vkEscape);
  Tick();
  EXPECT_EQ(Game.ScreenState, ChangePlayer) << "no way back without a profile";
  // Each pass goes through the create screen and back; the list highlight must follow the new
  // profile, so after pass i the index is i.
  for (int i = 0; i < 10; ++i) {
    Click("b_change_create");
    ASSERT_EQ(Game.ScreenState, CreatePlayer) << i;
    CreateByKeys(L1251("Игрок ") + std::to_string(i));
    ASSERT_EQ(Game.ScreenState, ChangePlayer) << i;
    EXPECT_EQ(List().ItemIndex, i) << "the new profile is highlighted";
  }
  EXPECT_EQ(List().Items.size(), 10u);
  EXPECT_FALSE(Enabled("b_change_create"));
  // A null sender calls the handler as a key binding would; with ten profiles it must refuse and
  // stay on the list screen.
  Form->ChangeCreate(nullptr);  // what a key bound to the button would run
  EXPECT_EQ(Game.ScreenState, ChangePlayer);
  Form->LeaveState(ChangePlayer);
  // The create screen is forced open to show the limit is checked on creation too: "Eleven" is
  // dropped and slot 9 keeps the tenth name.
  Form->EnterState(CreatePlayer);  // and should the create screen be reached anyway
  CreateByKeys("Eleven");
  EXPECT_EQ(Game.PlayerCount, 10);
  EXPECT_EQ(Form->PlayerNames[9], L1251("Игрок 9"));
}

TEST_F(ProfileScreensTest, ChoosingAndDeletingTheLastAMiddleAndTheOnlyProfile) {
  MakeProfiles({"A", "B", "C", "D"});
  Form->EnterState(ChangePlayer);
  // The highlight is set directly; leaving through back must copy it into CurrentPlayer (1, "B").
  List().ItemIndex = 1;
  Click("b_change_back");
  EXPECT_EQ(Game.CurrentPlayer, 1) << "leaving makes the highlighted profile current";
  EXPECT_EQ(Form->ControlCaption("hello"), L1251("Привет, B!"));

  Form->LeaveState(MainMenu);
  Form->EnterState(ChangePlayer);
  // Deleting the last of four (index 3) moves the highlight to index 2.
  List().ItemIndex = 3;
  Click("b_change_delete");
  ASSERT_EQ(Game.ScreenState, DeletePlayerQuestion);
  EXPECT_EQ(Form->ControlCaption("delete_name"), "D");
  // Enter on the delete question answers yes and returns to the list.
  Key(vkReturn);
  Tick();
  ASSERT_EQ(Game.ScreenState, ChangePlayer);
  EXPECT_EQ(List().Items, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(List().ItemIndex, 2) << "after the last, the one before it";

  // Deleting index 0 of A, B, C leaves B first, and B becomes the current player.
  List().ItemIndex = 0;
  Click("b_change_delete");
  Click("b_delete_yes");
  EXPECT_EQ(List().Items, (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(Game.PlayerName, "B") << "after a middle one, the one that followed it";

  List().ItemIndex = 1;
  Click("b_change_delete");
  // Escape on the delete question answers no, so both remaining profiles stay.
  Key(vkEscape);
  Tick();
  EXPECT_EQ(Game.PlayerCount, 2) << "Escape answers no";

  // Delete is enabled by hand with nothing highlighted, so the handler itself must refuse, and the
  // next frame disables the button again.
  Form->SetControlEnabled("b_change_delete", true);
  List().ItemIndex = -1;  // nothing highlighted
  Form->ChangeDelete(nullptr);
  EXPECT_EQ(Game.ScreenState, ChangePlayer);
  Tick();
  EXPECT_FALSE(Enabled("b_change_delete")) << "delete follows the selection";

  // Each pass highlights index 0 and ticks so the delete button is enabled before it is clicked.
  for (int i = 0; i < 2; ++i) {
    List().ItemIndex = 0;
    Tick();  // the button follows the selection on the next frame
    Click("b_change_delete");
    Click("b_delete_yes");
  }
  EXPECT_EQ(Game.PlayerCount, 0);
  EXPECT_EQ(Game.PlayerName, "");
  EXPECT_TRUE(List().Items.empty());
  // With no profiles left, only create stays enabled, as at the very start.
  EXPECT_FALSE(Enabled("b_change_back"));
  EXPECT_FALSE(Enabled("b_change_delete"));
  EXPECT_TRUE(Enabled("b_change_create"));
}

TEST_F(ProfileScreensTest, ADamagedCurrentIndexSelectsNothingAndDeletesNothing) {
  MakeProfiles({"A", "B", "C"});
  // Covers an index below zero, one equal to the count (3), and two well past it.
  for (int damaged : {-1, 3, 9, 1000}) {
    Game.CurrentPlayer = damaged;
    Form->EnterState(DeletePlayerQuestion);  // reached only through the list, but even so
    // Yes on the delete question with an out-of-range current index must delete nothing, highlight
    // nothing and leave delete disabled.
    Form->DeleteYes(nullptr);
    EXPECT_EQ(Game.PlayerCount, 3) << damaged;
    EXPECT_EQ(List().ItemIndex, -1) << damaged;
    EXPECT_FALSE(Enabled("b_change_delete")) << damaged;
    // Back with nothing highlighted falls back to profile 0, "A".
    Click("b_change_back");
    EXPECT_EQ(Game.CurrentPlayer, 0) << damaged;
    EXPECT_EQ(Game.PlayerName, "A") << damaged;
    // Leaves the main menu so the next iteration starts from the same state.
    Form->LeaveState(MainMenu);
  }
}

TEST_F(ProfileScreensTest, HighScoreTabsShowEachTableWithItsTintAndGlyphs) {
  Game.PlayerName = "Ann";
  Game.Difficulty = 1;
  // Difficulty 1 sends the score to table 1, and 850 lands in row 3, which is read as
  // "name3"/"score3" on that tab.
  Form->SetScore(850);
  EXPECT_EQ(Form->InsertHighScore(), 3);
  Form->EnterState(MainMenu);
  Click("b_mainmenu_highscore");
  ASSERT_EQ(Game.ScreenState, HighScores);
  // The first tab shows table 0, whose row 3 still holds its default name.
  EXPECT_EQ(Form->ControlCaption("name3"), L1251("Пуня"));
  EXPECT_EQ(Form->GuiBase.FindControl("t2")->Bkgrnd.Color(0), 0x461BF406u);
  Click("b_highscore_medium");
  EXPECT_EQ(Game.HighScoreTab, 1);
  EXPECT_EQ(Form->ControlCaption("name3"), "Ann");
  EXPECT_EQ(Form->ControlCaption("score3"), "850");
  EXPECT_EQ(Form->ControlCaption("score10"), "200");
  EXPECT_EQ(Form->GuiBase.FindControl("t1")->Bkgrnd.Color(3), 0x4808DCF6u);
  auto* medium = dynamic_cast<TGuiButton*>(Form->GuiBase.FindControl("b_highscore_medium"));
  // The selected tab's button shows glyph 1; switching to hard turns medium back to glyph 0.
  EXPECT_EQ(medium->NormalGlyph, 1);
  Click("b_highscore_hard");
  EXPECT_EQ(Form->GuiBase.FindControl("t3")->Bkgrnd.Color(0), 0x4698AEFAu);
  EXPECT_EQ(medium->NormalGlyph, 0);
  // Clearing from the hard table resets the medium one too.
  Click("b_highscore_clear");
  // Enter answers yes to the clear question. Afterwards table 1 must equal its default, though the
  // clear was pressed on the hard tab.
  Key(vkReturn);
  Tick();
  ASSERT_EQ(Game.ScreenState, HighScores);
  EXPECT_EQ(Form->HighScoreTables[1], DefaultHighScoreTables()[1]);
}

// The end of a game: the local table takes the score, and a place in it shows that table.
TEST_F(ProfileScreensTest, SendScoreAnswersKeepTheScoreLocally) {
  MakeProfiles({"Ann"});
  // Difficulty 2 makes table 2 the target; 950 is expected in row 2 there.
  Game.Difficulty = 2;
  Game.LevelNumber = 1;
  Form->EnterState(Playing);
  Form->SetScore(950);
  Form->EnterState(YourScore);
  // Called with a null sender, as the button's action would be, to move on to the country screen.
  Form->YourScoreNext(nullptr);
  ASSERT_EQ(Game.ScreenState, EnterCountry);
  Tick();
  // Next is disabled until a country is typed.
  EXPECT_FALSE(Enabled("b_ycountry_next"));
  Form->SetControlCaption("e_ycountry", L1251("Новая Зеландия "));
  Key(vkSpace);
  Tick();
  EXPECT_EQ(Game.ScreenState, EnterCountry) << "Space types, Enter confirms";
  Key(vkReturn);
  Tick();
  ASSERT_EQ(Game.ScreenState, SendScoreQuestion);
  // Unlike the player name, the country keeps its trailing space.
  EXPECT_EQ(Game.PlayerCountry, L1251("Новая Зеландия ")) << "as typed";
  // Escape answers no to sending, so the score stays local and the high-score screen opens on
  // table 2.
  Key(vkEscape);
  Tick();
  EXPECT_EQ(Game.ScreenState, HighScores);
  EXPECT_EQ(Game.HighScoreTab, 2);
  EXPECT_EQ(Form->ControlCaption("name2"), "Ann");
  EXPECT_EQ(Form->ControlCaption("score2"), "950");
}

TEST_F(ProfileScreensTest, AScoreWithoutAPlaceEndsInTheMainMenu) {
  MakeProfiles({"Ann"});
  Form->EnterState(SendScoreQuestion);
  Form->SetScore(5);
  // Enter answers the send question; a score of 5 takes no place, so the game returns to the main
  // menu with all tables at their defaults.
  Key(vkReturn);
  Tick();
  EXPECT_EQ(Game.ScreenState, MainMenu);
  EXPECT_EQ(Form->HighScoreTables, DefaultHighScoreTables());
}

}  // namespace
}  // namespace pd::test
