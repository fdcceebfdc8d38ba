// The edit box: typing and editing text, the caret, pasting, Tab, and capturing keys.
#include <functional>
#include <set>

#include "gui/gui_inputs.h"
#include "gui/gui_test_util.h"
#include "platform/key_codes.h"
#include "platform/text_util.h"

namespace pd::test {
namespace {

// Every test starts with an 800 by 600 form and one focused edit box at (100, 100), 300 px wide;
// Changes counts OnChange calls from every box MakeEdit built, and the clipboard reads the
// Clipboard member at paste time, so a step can set it just before pressing Ctrl+V.
class GuiEditTest : public GuiFixture {
 public:  // the table's steps drive the box through the fixture
  void SetUp() override {
    GuiFixture::SetUp();
    Screen = Make<TGuiForm>(nullptr, "scr", 0, 0, 800, 600);
    Screen->CaptSize = 0;
    Edit = MakeEdit("e", 100);
    Edit->SetFocus();
    Gui.Context.ClipboardText = [this] { return Clipboard; };
  }
  TGuiEdit* MakeEdit(const std::string& name, int top, int width = 300) {
    TGuiEdit* e = Make<TGuiEdit>(Screen, name, 100, top, width, 24);
    e->OnChange = [this](TGuiControl*) { ++Changes; };
    return e;
  }
  // As the window delivers a key: down, the character it types (if any), up.
  void Key(uint8_t key, uint8_t shift = 0, int typed = -1) {
    Gui.Taskbar().HandleKeyDown(key, shift);
    // A negative typed value sends no character, as for keys such as Home that type nothing.
    if (typed >= 0) Gui.Taskbar().HandleKeyPress(char(typed));
    Gui.Taskbar().HandleKeyUp(key, shift);
  }
  // Only key presses are sent, one per byte, so each byte arrives as a typed character with no
  // key-down.
  void Type(const std::string& cp1251) {
    for (char c : cp1251) Gui.Taskbar().HandleKeyPress(c);
  }
  void Click(int x, int y) {
    Gui.Taskbar().HandleMouseMove(0, x, y);
    Gui.Taskbar().HandleMouseDown(mbLeft, ssLeft, x, y);
    Gui.Taskbar().HandleClick();
    Gui.Taskbar().HandleMouseUp(mbLeft, 0, x, y);
  }
  TGuiForm* Screen = nullptr;
  TGuiEdit* Edit = nullptr;
  std::string Clipboard;
  int Changes = 0;
};

// A MaxLength of 0 sets no limit, and Changes counts one notice per edit: "space is typed" has 4,
// the space and three letters. The first paste leaves the caret at 14, after "<" and the 13 pasted
// letters; in the second, the limit 8 less the 6 letters leaves room for "XY" only, and the caret
// stops after them.
TEST_F(GuiEditTest, EditingTable) {
  struct Case {
    const char* Name;
    std::string Start;
    int MaxLength;
    std::function<void(GuiEditTest&)> Act;
    std::string Text;
    int Caret;
    int Changes;
  } cases[] = {
      {"typing appends", "", 0, [](GuiEditTest& t) { t.Type("Ann"); }, "Ann", 3, 3},
      {"a full box takes nothing", "0123456789", 10, [](GuiEditTest& t) { t.Type("x"); }, "0123456789", 10, 0},
      {"space is typed", "Ann", 0, [](GuiEditTest& t) { t.Key(vkSpace, 0, ' '); t.Type("Lee"); }, "Ann Lee", 7, 4},
      {"byte C0 is a letter", "", 0, [](GuiEditTest& t) { t.Type("\xC0\xFF"); }, "\xC0\xFF", 2, 2},
      {"backspace at 0 deletes nothing", "abc", 0, [](GuiEditTest& t) { t.Key(vkHome); t.Key(vkBack, 0, 8); }, "abc", 0, 1},
      {"backspace deletes before the caret", "abc", 0, [](GuiEditTest& t) { t.Key(vkLeft); t.Key(vkBack, 0, 8); }, "ac", 1, 1},
      {"delete at the end does nothing", "abc", 0, [](GuiEditTest& t) { t.Key(vkDelete); }, "abc", 3, 0},
      {"delete after the caret", "abc", 0, [](GuiEditTest& t) { t.Key(vkHome); t.Key(vkRight); t.Key(vkDelete); }, "ac", 1, 1},
      {"typing in the middle", "ac", 0, [](GuiEditTest& t) { t.Key(vkLeft); t.Type("b"); }, "abc", 2, 1},
      {"home and end", "abc", 0, [](GuiEditTest& t) { t.Key(vkHome); t.Type("<"); t.Key(vkEnd); t.Type(">"); }, "<abc>", 5, 2},
      {"left stops at 0, right at the end", "ab", 0,
       [](GuiEditTest& t) { for (int i = 0; i < 4; ++i) t.Key(vkLeft); t.Type("["); for (int i = 0; i < 5; ++i) t.Key(vkRight); t.Type("]"); },
       "[ab]", 4, 2},
      {"paste drops blanks around and controls inside", "<>", 0,
       [](GuiEditTest& t) { t.Clipboard = L1251(" \t Новая\tЗеландия \r\n"); t.Key(vkLeft); t.Key('V', ssCtrl); },
       "<" + L1251("НоваяЗеландия") + ">", 14, 1},
      {"paste takes only what fits", "abcdef", 8,
       [](GuiEditTest& t) { t.Clipboard = "XYZ"; t.Key(vkHome); t.Key('V', ssCtrl); }, "XYabcdef", 2, 1},
      {"V without Ctrl pastes nothing", "", 0, [](GuiEditTest& t) { t.Clipboard = "XYZ"; t.Key('V'); }, "", 0, 0},
  };
  for (const Case& c : cases) {
    // MaxLength is set before SetText so the start text is cut to the case's limit, and Changes is
    // zeroed after it because SetText reports its own change.
    Edit->MaxLength = c.MaxLength;
    Edit->SetText(c.Start);
    Changes = 0;
    Clipboard.clear();
    c.Act(*this);
    EXPECT_EQ(Edit->Text, c.Text) << c.Name;
    EXPECT_EQ(Edit->CaretPos, c.Caret) << c.Name;
    EXPECT_EQ(Changes, c.Changes) << c.Name;
  }
}

TEST_F(GuiEditTest, ReadOnlyRefusesEditsButMovesTheCaret) {
  Edit->SetText("abc");
  // Typing, Backspace, paste and Delete are all refused, while Home still puts the caret at 0.
  Edit->ReadOnly = true;
  Clipboard = "x";
  Changes = 0;
  Type("x");
  Key(vkBack, 0, 8);
  Key('V', ssCtrl);
  Key(vkHome);
  Key(vkDelete);
  EXPECT_EQ(Edit->Text, "abc");
  EXPECT_EQ(Edit->CaretPos, 0);
  EXPECT_EQ(Changes, 0);
}

TEST_F(GuiEditTest, SetTextCutsToMaxLengthAndReportsOnlyChanges) {
  Edit->MaxLength = 4;
  Edit->SetText("abcdef");
  EXPECT_EQ(Edit->Text, "abcd");
  EXPECT_EQ(Changes, 1);
  Edit->CaretPos = 1;
  // The same text again fires no OnChange, although the caret had been moved to 1.
  Edit->SetText("abcd");
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Edit->CaretPos, 4);  // the caret still moves to the end
  // Lowering MaxLength through the property cuts the text and pulls the caret back to the new end,
  // 2.
  Edit->SetProperty("MaxLength", std::string("2"));
  EXPECT_EQ(Edit->Text, "ab");
  EXPECT_EQ(Edit->CaretPos, 2);
  // A text set straight into the field is not trusted to leave the caret inside it.
  Edit->Text = "";
  // The caret is still 2 in an empty text; the result "z" shows it is brought back inside before
  // use.
  Key(vkLeft);
  Type("z");
  EXPECT_EQ(Edit->Text, "z");
}

TEST_F(GuiEditTest, TabMovesByTabOrderAndWrapsPastHiddenBoxes) {
  TGuiEdit* second = MakeEdit("e2", 140);
  TGuiEdit* hidden = MakeEdit("e3", 180);
  TGuiEdit* third = MakeEdit("e4", 220);
  Make<TGuiButton>(Screen, "b", 100, 300, 90, 24);
  // TabOrder follows creation order among the edit boxes, the hidden one included, so third gets
  // 3.
  EXPECT_EQ(Edit->TabOrder, 0);
  EXPECT_EQ(second->TabOrder, 1);
  EXPECT_EQ(third->TabOrder, 3);
  hidden->Hide();
  Key(vkTab, 0, vkTab);
  EXPECT_TRUE(second->IsFocused());
  Key(vkTab, 0, vkTab);
  EXPECT_TRUE(third->IsFocused());
  Key(vkTab, 0, vkTab);
  // Tab from third wraps to the first box, passing over the hidden box and the button.
  EXPECT_TRUE(Edit->IsFocused());
  // Taking a TabOrder that is in use pushes the others along.
  third->SetTabOrder(0);
  EXPECT_EQ(Edit->TabOrder, 1);
  EXPECT_EQ(second->TabOrder, 2);
  EXPECT_EQ(third->TabOrder, 0);
}

TEST_F(GuiEditTest, ATagThatIsNoNumberLeavesTheBoxInert) {
  // A string Tag instead of a number; the key boxes below use the number 1.
  Edit->Tag = std::string("name");
  Edit->SetText("abc");
  Changes = 0;
  Click(110, 110);
  Type("x");
  Key(vkBack, 0, 8);
  EXPECT_EQ(Edit->Text, "abc");
  EXPECT_EQ(Changes, 0);
  Canvas.Calls.clear();
  Gui.Render(800, 600);
  for (const TDrawCall& call : Canvas.Calls) EXPECT_NE(call.Text, "abc");
}

TEST_F(GuiEditTest, ClicksPlaceTheCaretAndALongTextScrollsToKeepItInView) {
  TGuiEdit* narrow = MakeEdit("narrow", 200, 100);
  narrow->SetFocus();
  Type("abcdefghijklmnopqrst");  // 200 pixels in a 100-pixel box
  EXPECT_GT(narrow->ScrollX, 0);
  const TRect r = narrow->ScreenRect();
  auto caretInside = [&] {
    // The caret's left edge is the box's left, a 2 px inset, 10 px per character before it, less
    // the scroll; it is inside when its whole 10 px cell fits between the box's edges.
    const int left = r.Left + 2 + narrow->CaretPos * 10 - narrow->ScrollX;
    return left >= r.Left && left + 10 <= r.Right;
  };
  EXPECT_TRUE(caretInside());
  Key(vkHome);
  EXPECT_EQ(narrow->ScrollX, 0);
  Click(r.Left + 2 + 35, r.Top + 10);  // inside the fourth character
  // 35 px past the inset lies in the fourth 10 px cell, 30 to 40, and the caret goes before that
  // character, at 3.
  EXPECT_EQ(narrow->CaretPos, 3);
  Key(vkEnd);
  EXPECT_TRUE(caretInside());
}

TEST_F(GuiEditTest, TheCaretBlinksOnlyInTheFocusedBox) {
  Edit->SetText("ab");
  // A colour no other quad uses, so a quad drawn in it can only be the caret.
  Edit->SelectorFill.SetColor(0x80123456u);
  auto caretDrawn = [&] {
    Canvas.Calls.clear();
    Gui.Render(800, 600);
    for (const TDrawCall& call : Canvas.Calls)
      if (call.Kind == TDrawCall::dcQuad && call.Colors == Edit->SelectorFill.AsColor4()) return true;
    return false;
  };
  // Counter 0 is the first phase, in which the caret is shown.
  Edit->BlinkCounter = 0;
  EXPECT_TRUE(caretDrawn());
  Edit->BlinkCounter = Edit->BlinkTicks;  // the second phase
  EXPECT_FALSE(caretDrawn());
  Edit->BlinkTicks = 0;  // steady
  EXPECT_TRUE(caretDrawn());
  MakeEdit("other", 300)->SetFocus();
  EXPECT_FALSE(caretDrawn());
}

// ---- key capture ----

class GuiKeyCaptureTest : public GuiEditTest {
 protected:
  // Each of the four boxes gets Tag 1, a default key, that key's name as text, and takes the key
  // out of the free sets, so no key starts both free and bound.
  void SetUp() override {
    GuiEditTest::SetUp();
    Gui.Context.FreeKeys = {&Letters, &Specials};
    const int defaults[4] = {vkLeft, vkRight, vkUp, vkSpace};
    for (int i = 0; i < 4; ++i) {
      Boxes[i] = MakeEdit("keybox" + std::to_string(i + 1), 200 + 40 * i, 160);
      Boxes[i]->Tag = int64_t(1);
      Boxes[i]->KeyCode = defaults[i];
      Boxes[i]->SetText(KeyName(defaults[i]));
      TakeKey(defaults[i], {&Letters, &Specials});
    }
    Changes = 0;
  }
  void ClickBox(int i) {
    const TRect r = Boxes[i]->ScreenRect();
    Click(r.Left + 5, r.Top + 5);
  }
  TKeySet Letters = CharKeySet(), Specials = SpecialKeySet();
  TGuiEdit* Boxes[4] = {};
};

TEST_F(GuiKeyCaptureTest, AClickEmptiesTheBoxAndTheNextFreeKeyIsCaptured) {
  Boxes[0]->SetFocus();
  Key('A', 0, 'a');
  EXPECT_EQ(Boxes[0]->KeyCode, vkLeft) << "not waiting: keys are ignored";
  // Clicking box 3 empties it, starts the wait and gives Space back to the free specials.
  ClickBox(3);
  EXPECT_EQ(Boxes[3]->Text, "");
  EXPECT_TRUE(Boxes[3]->WaitingForKey());
  EXPECT_TRUE(Specials.test(vkSpace));
  // None of the next three keys is taken: Right is bound to box 1, and the box goes on waiting
  // after all of them.
  Key(vkRight);  // bound to another action
  Key(vkOem1, 0, ';');  // punctuation
  Key(vkEscape, 0, 27);
  EXPECT_TRUE(Boxes[3]->WaitingForKey());
  Key(vkSpace, 0, ' ');
  EXPECT_EQ(Boxes[3]->KeyCode, vkSpace);
  EXPECT_EQ(Boxes[3]->Text, "Space");
  EXPECT_FALSE(Specials.test(vkSpace));
  // Taking a key ends the wait and moves the focus off the box.
  EXPECT_FALSE(Boxes[3]->IsFocused());
  EXPECT_GE(Changes, 1);
}

TEST_F(GuiKeyCaptureTest, LettersComeFromTheKeyCodeWhateverTheLayout) {
  struct Case {
    const char* Layout;
    int Typed;
  } cases[] = {{"latin", 'a'}, {"cyrillic", 0xF4}, {"latin, shifted", 'A'}};
  // Each round clicks box 0 again, which frees A before it is pressed once more.
  for (const Case& c : cases) {
    ClickBox(0);
    Key('A', 0, c.Typed);
    // The key code, 65 for A, decides the binding; the typed character, 0xF4 or either case of a,
    // plays no part.
    EXPECT_EQ(Boxes[0]->KeyCode, 65) << c.Layout;
    EXPECT_EQ(Boxes[0]->Text, "A") << c.Layout;
    EXPECT_FALSE(Letters.test('A')) << c.Layout;
  }
  ClickBox(1);
  Gui.Taskbar().HandleKeyPress('7');  // a typed character alone binds nothing
  Key('7');
  EXPECT_EQ(Boxes[1]->KeyCode, '7');
  // Box 0 gave up Left for A and box 1 gave up Right for 7, so both are free again.
  EXPECT_TRUE(Specials.test(vkLeft) && Specials.test(vkRight));
}

TEST_F(GuiKeyCaptureTest, LeavingABoxWhileItWaitsNeverLeavesTwoActionsOnOneKey) {
  ClickBox(0);  // Left is free while the box waits
  // Box 0 loses the focus while still waiting, so it takes Left back and shows its name again.
  ClickBox(1);  // the first box takes Left back at once
  EXPECT_EQ(Boxes[0]->Text, "Left");
  EXPECT_FALSE(Specials.test(vkLeft));
  // Left is bound again, so box 1 ignores it and keeps waiting.
  Key(vkLeft);
  EXPECT_TRUE(Boxes[1]->WaitingForKey());
  Key('Z');
  EXPECT_EQ(Boxes[1]->KeyCode, 'Z');
  // Hidden while waiting (the screen is left), a box holds its old key again.
  ClickBox(2);
  Boxes[2]->Hide();
  Boxes[2]->Show();
  EXPECT_EQ(Boxes[2]->Text, "Up");
  EXPECT_FALSE(Specials.test(vkUp));
  std::set<int64_t> codes;
  for (TGuiEdit* box : Boxes) codes.insert(box->KeyCode);
  // Four distinct codes mean no key ended up on two boxes.
  EXPECT_EQ(codes.size(), 4u);
}

TEST_F(GuiKeyCaptureTest, TabAndPauseWhileWaiting) {
  ClickBox(0);
  Key(vkPause);  // no name to show: not taken
  EXPECT_TRUE(Boxes[0]->WaitingForKey());
  Key(vkTab, 0, vkTab);  // a free special key, not a focus move
  EXPECT_EQ(Boxes[0]->KeyCode, vkTab);
  EXPECT_EQ(Boxes[0]->Text, "Tab");
}

TEST(KeyNames, NamesAndSets) {
  EXPECT_EQ(KeyName(32), "Space");
  EXPECT_EQ(KeyName(34), "PageDown");
  EXPECT_EQ(KeyName(65), "A");
  // A code 256 above a letter's still names that letter.
  EXPECT_EQ(KeyName(65 + 256), "A");
  EXPECT_EQ(KeyName(19), "");
  EXPECT_EQ(KeyName(97), "");  // a numpad key, not a letter
  TKeySet letters, specials;
  GiveKeyBack(97, {&letters, &specials});  // counts by its upper-case character
  EXPECT_TRUE(letters.test('A'));
  // A key with no name is added to neither set.
  GiveKeyBack(19, {&letters, &specials});
  EXPECT_EQ(specials.count(), 0u);
}

}  // namespace
}  // namespace pd::test
