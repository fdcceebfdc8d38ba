// The object model: properties, the tree, focus and finding controls by name.
#include "gui/gui_registry.h"
#include "platform/key_codes.h"
#include "gui/gui_test_util.h"

namespace pd::test {
namespace {

using GuiControlTest = GuiFixture;

TEST_F(GuiControlTest, PropertyTablesListInheritedPropertiesFirstWithTheirIds) {
  TGuiButton* b = Make<TGuiButton>(nullptr, "b", 0, 0, 90, 24);
  const auto& t = b->Properties();
  // The table holds three groups of 9, 4 and 10 entries, inherited ones first: index 8 ends the
  // first group, 9 and 13 open the other two, and 22 is the last entry.
  ASSERT_EQ(t.size(), 9u + 4u + 10u);
  EXPECT_EQ(t[0].Name, "Left");
  EXPECT_EQ(t[0].Id, 0x70000u);
  EXPECT_EQ(t[8].Name, "DrawFx");
  EXPECT_EQ(t[9].Name, "Bkgrnd");
  EXPECT_EQ(t[13].Name, "OutFill");
  EXPECT_EQ(t[13].Id, 0xA000u);
  EXPECT_EQ(t[22].Kind, pkGlyphPos);
  EXPECT_EQ(b->TypeName(), "TGuiButton");
  // The button does not declare Selected, although it holds one.
  EXPECT_EQ(b->FillByName("Selected"), nullptr);
  // Lookup by name ignores case, so "BKGRND" reaches the Bkgrnd field.
  EXPECT_EQ(b->FillByName("BKGRND"), &b->Bkgrnd);
}

TEST_F(GuiControlTest, ValueTextsConvertAsTheScreenFileWritesThem) {
  TGuiLabel* l = Make<TGuiLabel>(nullptr, "l", 10, 0, 50, 20);
  struct Case {
    const char* Name;
    const char* Text;
    bool Ok;
  } cases[] = {{"Width", "$20", true}, {"Left", "-5", true}, {"Visible", "FALSE", true},
               {"Visible", "-1", true}, {"Visible", "maybe", false}, {"LineSpacing", "1.5", true},
               {"DrawFx", "4294967295", true}, {"Alignment", "258", true}, {"Width", "12px", false}};
  // SetProperty returns false only for a text that does not parse as the property's kind; the
  // streamed name and text tell which case failed.
  for (const Case& c : cases) EXPECT_EQ(l->SetProperty(c.Name, std::string(c.Text)), c.Ok) << c.Name << "=" << c.Text;
  // The "$" prefix reads as hexadecimal, so "$20" made the width 32 and Right is -5 + 32 = 27.
  EXPECT_EQ(l->Bounds, (TRect{-5, 0, 27, 20}));  // width 32 kept when Left moved
  // The rejected "maybe" left the value set by "-1", which counts as true.
  EXPECT_TRUE(l->Visible());
  EXPECT_DOUBLE_EQ(l->LineSpacing, 1.5);
  EXPECT_EQ(l->DrawFx, 0xFFFFFFFFu);
  // "258" reads back as 2, that is 258 less 256.
  EXPECT_EQ(l->Alignment, 2);
  EXPECT_TRUE(l->SetProperty("NoSuchThing", std::string("x")));  // unknown names are ignored
}

TEST_F(GuiControlTest, RegistryNamesMatchInAnyCaseAndTheAliasMakesAButton) {
  // Names match in any case; the taskbar's type is not in the registry, so it has no index.
  EXPECT_EQ(TGuiRegistry::IndexOf("tguibuttonedit"), 9);
  EXPECT_EQ(TGuiRegistry::IndexOf("TGuiTaskbar"), -1);
  std::unique_ptr<TGuiControl> c(TGuiRegistry::CreateControl("TGUIBUTTONEDIT", nullptr));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->TypeName(), "TGuiButton");
  EXPECT_EQ(TGuiRegistry::CreateControl("TGuiFoo", nullptr), nullptr);
}

TEST_F(GuiControlTest, FindControlIgnoresCaseAndReturnsTheFirstInPreOrder) {
  TGuiForm* screen = Make<TGuiForm>(nullptr, "scr", 0, 0, 100, 100);
  TGuiButton* inner = Make<TGuiButton>(screen, "dup", 0, 0, 10, 10);
  Make<TGuiButton>(nullptr, "dup", 0, 0, 10, 10);
  Make<TGuiButton>(nullptr, "b_mainmenu_startgame", 0, 0, 10, 10);
  // The screen and its child come before the later top-level "dup" in pre-order, so the nested one
  // is found.
  EXPECT_EQ(Gui.FindControl("dup"), inner);
  EXPECT_NE(Gui.FindControl("B_MainMenu_StartGame"), nullptr);
  // An empty name is matched by the taskbar root, where the walk starts.
  EXPECT_EQ(Gui.FindControl(""), &Gui.Taskbar());
  EXPECT_EQ(screen->Child(-1), nullptr);
  // Indices past either end give null; the screen has one child, at index 0.
  EXPECT_EQ(screen->Child(1), nullptr);
}

TEST_F(GuiControlTest, FocusFollowsTheSameControlThroughReorderingAndHiding) {
  TGuiControl& root = Gui.Taskbar();
  TGuiButton* a = Make<TGuiButton>(nullptr, "a", 0, 0, 10, 10);
  TGuiButton* b = Make<TGuiButton>(nullptr, "b", 0, 0, 10, 10);
  TGuiButton* c = Make<TGuiButton>(nullptr, "c", 0, 0, 10, 10);
  // Controls made with a null parent become children of the taskbar, here a, b and c in that
  // order.
  EXPECT_EQ(root.FocusIndex, 0);  // the first child added takes the focus
  b->SetFocus();
  c->BringToFront();  // c a b
  // FocusIndex is a position in the child list, yet it stays on b when b moves from index 1 to 2.
  EXPECT_EQ(root.Child(root.FocusIndex), b);
  a->SendToBack();  // c b a
  EXPECT_EQ(root.Child(root.FocusIndex), b);
  int hidden = 0;
  b->OnHide = [&](TGuiControl*) { ++hidden; };
  b->Hide();
  b->Hide();  // unchanged: no second notice
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(root.Child(root.FocusIndex), c);  // the first visible, enabled child
  c->SetEnabled(false);
  c->Hide();
  // c is neither enabled nor visible and b is hidden, so a, last in order, is the only choice.
  EXPECT_EQ(root.Child(root.FocusIndex), a);
  a->Hide();
  EXPECT_EQ(root.FocusIndex, -1);
}

TEST_F(GuiControlTest, RemovingAChildBeforeTheFocusedOneKeepsTheFocus) {
  TGuiControl& root = Gui.Taskbar();
  TGuiButton* a = Make<TGuiButton>(nullptr, "a", 0, 0, 10, 10);
  TGuiButton* b = Make<TGuiButton>(nullptr, "b", 0, 0, 10, 10);
  b->SetFocus();
  delete a;
  // Deleting a shifts b from index 1 to 0, and the focus index shifts with it.
  EXPECT_EQ(root.Child(root.FocusIndex), b);
}

// Neither does any container on its way: the key is dropped, as a press on a disabled control is.
TEST_F(GuiControlTest, HiddenOrDisabledFocusedControlTakesNoKeys) {
  TGuiForm* screen = Make<TGuiForm>(nullptr, "scr", 0, 0, 100, 100);
  TGuiButton* b = Make<TGuiButton>(screen, "b", 0, 0, 10, 10);
  int keys = 0, containerKeys = 0;
  b->OnKey = [&](TGuiControl*, uint8_t, uint8_t, uint8_t) { ++keys; };
  screen->OnKey = Gui.Taskbar().OnKey = [&](TGuiControl*, uint8_t, uint8_t, uint8_t) { ++containerKeys; };
  b->SetFocus();
  Gui.Taskbar().HandleKeyDown('A', 0);
  EXPECT_EQ(keys, 1);
  b->SetEnabled(false);
  // b is still focused but disabled, so this key reaches neither b nor its containers.
  Gui.Taskbar().HandleKeyDown('A', 0);
  screen->Hide();
  b->SetEnabled(true);
  b->SetFocus();
  // b is focused and enabled again, but its screen is hidden, so the key is still dropped.
  Gui.Taskbar().HandleKeyDown('A', 0);
  EXPECT_EQ(keys, 1);
  EXPECT_EQ(containerKeys, 0);
}

TEST_F(GuiControlTest, TabMovesTheFocusToTheNextVisibleEnabledSibling) {
  TGuiForm* screen = Make<TGuiForm>(nullptr, "scr", 0, 0, 100, 100);
  TGuiButton* a = Make<TGuiButton>(screen, "a", 0, 0, 10, 10);
  TGuiButton* b = Make<TGuiButton>(screen, "b", 0, 0, 10, 10);
  TGuiButton* c = Make<TGuiButton>(screen, "c", 0, 0, 10, 10);
  TGuiButton* d = Make<TGuiButton>(screen, "d", 0, 0, 10, 10);
  b->SetEnabled(false);
  a->SetFocus();
  // Three stops in the ring, so forward and back lead to different places.
  for (TGuiButton* next : {c, d, a}) {
    // Disabled b is skipped, so the Tab ring is a, c, d and wraps from d back to a.
    Gui.Taskbar().HandleKeyDown(9, 0);
    EXPECT_TRUE(next->IsFocused()) << "Tab to " << next->Name;
  }
  for (TGuiButton* previous : {d, c, a}) {
    // Shift+Tab walks the same ring backwards: from a to d, then c, then a.
    Gui.Taskbar().HandleKeyDown(9, ssShift);
    EXPECT_TRUE(previous->IsFocused()) << "Shift+Tab to " << previous->Name;
  }
}

}  // namespace
}  // namespace pd::test
