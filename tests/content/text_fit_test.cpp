// Every text on every screen fits its control, measured with the built game's own fonts: the
// texts as they ship, and the widest values the game puts into its controls: player names as
// long as the name boxes allow, in the widest letter of the fonts, the longest country, the
// largest score and every key name. A text wider than the room its control draws it in is cut
// (centred texts at both ends), so the player would read half a name or half a word. Every
// language the game folder has a catalogue for is measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "app/main_window.h"
#include "app/test_host.h"
#include "data/archive_bytes.h"
#include "data/asdb.h"
#include "data/font_payload.h"
#include "gui/gui_button.h"
#include "gui/gui_inputs.h"
#include "gui/gui_label.h"
#include "gui/gui_panels.h"
#include "gui/key_names.h"
#include "platform/key_codes.h"
#include "platform/text_util.h"
#include "screens/score_outbox.h"
#include "screens/languages.h"

namespace pd {
namespace {
namespace fs = std::filesystem;

// The letters a name is typed in: Latin, Cyrillic (with Ё and ё).
std::vector<unsigned char> NameLetters() {
  std::vector<unsigned char> out;
  for (int c = 'A'; c <= 'Z'; ++c) out.push_back(uint8_t(c)), out.push_back(uint8_t(c - 'A' + 'a'));
  for (int c = 0xC0; c <= 0xFF; ++c) out.push_back(uint8_t(c));
  out.push_back(0xA8);
  out.push_back(0xB8);
  return out;
}

// The longest names of countries in their usual Russian form; the widest of them in the box's
// font is the one typed.
constexpr std::string_view LongCountries[] = {
    "Центральноафриканская Республика", "Демократическая Республика Конго", "Объединённые Арабские Эмираты",
    "Сент-Винсент и Гренадины", "Соединённые Штаты Америки", "Папуа — Новая Гвинея"};

std::string Shown(std::string_view cp1251) { return "\"" + Cp1251ToUtf8(cp1251) + "\""; }

// A name shown in a fixed space: whole, or its beginning followed by an ellipsis.
bool WholeOrCut(const std::string& shown, const std::string& name) {
  if (shown == name) return true;
  const std::string ellipsis = "\x85";
  return shown.size() > ellipsis.size() && shown.compare(shown.size() - 1, 1, ellipsis) == 0 &&
         name.compare(0, shown.size() - 1, shown, 0, shown.size() - 1) == 0;
}

// The main menu's greeting: "Привет, " (in the player's language) and the name, whole or cut, and "!".
bool GreetingNames(const std::string& shown, const std::string& name) {
  const std::string hello = Tr("Привет, ");
  return shown.size() > hello.size() + 1 && shown.compare(0, hello.size(), hello) == 0 && shown.back() == '!' &&
         WholeOrCut(shown.substr(hello.size(), shown.size() - hello.size() - 1), name);
}

// Which rows of its cell each glyph of a font inks: a text drawn at y shows from y + Top to
// y + Bottom, whatever empty rows the cells have above and below.
struct TInkRows {
  int Top = std::numeric_limits<int>::max(), Bottom = std::numeric_limits<int>::min();
};
using TFontInk = std::array<TInkRows, 256>;

std::map<std::string, TFontInk> ShippedInk() {
  std::map<std::string, TFontInk> out;
  for (const char* file : {"Data/data.vda", "Data/gdata.vda"}) {
    TASDb archive(file, opReadOnly);
    if (!archive.Open()) continue;
    for (int i = 0; i < archive.RecordCount(); ++i) {
      std::vector<uint8_t> bytes;
      TFontPixels font;
      if (archive.RecordKind(i) != RecordKindFont || !archive.ReadRecord(archive.RecordName(i), bytes) ||
          !DecodeFontPayload(bytes.data(), bytes.size(), font))
        continue;
      TFontInk& ink = out[LowerCase(archive.RecordName(i))];
      const int w = font.Font.Atlas.TextureWidth;
      for (int c = 0; c < 256; ++c) {
        const TGlyph& g = font.Font.Glyphs[size_t(c)];
        for (int y = 0; y < font.Font.CellHeight; ++y)
          for (int x = g.X; x < g.X + g.Width; ++x)
            if (font.Argb[size_t(g.Y + y) * size_t(w) + size_t(x)] >> 24) {
              ink[size_t(c)].Top = std::min(ink[size_t(c)].Top, y);
              ink[size_t(c)].Bottom = std::max(ink[size_t(c)].Bottom, y + 1);
            }
      }
    }
  }
  return out;
}

// The languages of the built game folder, by their catalogues' names.
std::vector<std::string> ShippedLanguages() {
  std::vector<std::string> out;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fs::path(PD_GAME_DIR) / LocaleFolder, error))
    if (entry.path().extension() == ".mo") out.push_back(entry.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

class TextFit : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    Previous = fs::current_path();
    // A copy of the game folder: the game writes its settings beside itself. The language is
    // the player's stored choice, as after a restart.
    fs::copy(PD_GAME_DIR, GameDir.Path, fs::copy_options::recursive);
    fs::current_path(GameDir.Path);
    std::ofstream(std::string(LanguageFileName), std::ios::binary) << LanguageFileBytes(GetParam());
    Form = std::make_unique<TForm1>(Host);
    Host.Events = Form.get();
    ASSERT_TRUE(Form->DeviceReady);
    ASSERT_EQ(GameLanguages().Current(), GetParam());
    Context = Form->GuiBase.Taskbar().Context();
    Ink = ShippedInk();
    ASSERT_EQ(Ink.size(), size_t(Form->Fonts.Count())) << "every font's atlas read from the archives";
  }
  void TearDown() override {
    Form.reset();
    GameLanguages().Clear();
    ResetGameGlobals();
    fs::current_path(Previous);
  }

  TGuiControl& Control(std::string_view name) {
    TGuiControl* c = Form->GuiBase.FindControl(name);
    if (!c) throw std::runtime_error("no control " + std::string(name));
    return *c;
  }
  void Enter(uint8_t state) {
    Form->LeaveState(Game.ScreenState);
    Form->EnterState(state);
  }
  void Tick() {
    Host.Now += 5;
    Form->TimerTimer();
  }
  void Click(std::string_view name) {
    const TRect r = Control(name).ScreenRect();
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    Form->OnMouseMove(0, x, y);
    Form->OnMouseDown(mbLeft, ssLeft, x, y);
    Form->OnClick();
    Form->OnMouseUp(mbLeft, 0, x, y);
    Tick();
  }
  void Type(const std::string& cp1251) {
    for (char c : cp1251) Form->OnKeyPress(c);
    Tick();
  }
  void PressEnter() {
    Form->FormKeyDown(vkReturn);
    Form->FormKeyUp(vkReturn);
    Tick();
  }

  // Every font of the store, with the letter of the name alphabet that is widest in it.
  std::set<unsigned char> WidestLetters() {
    std::set<unsigned char> out;
    for (int i = 0; i < Form->Fonts.Count(); ++i) {
      const TFont* font = Form->Fonts.At(i);
      unsigned char best = 'A';
      for (unsigned char c : NameLetters())
        if (font->Glyphs[c].Advance > font->Glyphs[best].Advance) best = c;
      out.insert(best);
    }
    return out;
  }

  int NameLength() {
    auto& edit = dynamic_cast<TGuiEdit&>(Control("edit_name"));
    EXPECT_EQ(edit.MaxLength, dynamic_cast<TGuiEdit&>(Control("edit_name1")).MaxLength);
    return edit.MaxLength;
  }

  std::string LongestCountry() {
    const TGuiFont& font = Control("e_ycountry").Font;
    std::string best;
    for (std::string_view c : LongCountries) {
      const std::string text = L1251(c);
      if (font.TextWidth(Context, text) > font.TextWidth(Context, best)) best = text;
    }
    return best;
  }

  // ---- what each kind of control draws, and where ----

  void Fail(const TGuiControl& c, const std::string& text, const std::string& why) {
    Failures.insert(c.Name + " " + Shown(text) + ": " + why);
  }
  // The room a text has between two screen columns, also cut by the controls around it.
  static int Room(const TGuiControl& c, int left, int right) {
    const TRect v = c.VisibleRect();
    return std::min(right, v.Right) - std::max(left, v.Left);
  }
  // The ink of a text drawn at y stays inside `clip` (the control's own rectangle unless the
  // control clips closer) and the controls around it.
  void CheckRows(const TGuiControl& c, const std::string& text, const TFont& face, float y, TRect clip) {
    const TFontInk& ink = Ink[LowerCase(face.Name)];
    int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    for (unsigned char ch : text) top = std::min(top, ink[ch].Top), bottom = std::max(bottom, ink[ch].Bottom);
    if (top > bottom) return;  // nothing inked
    const TRect v = c.VisibleRect();
    const float inkTop = y + float(top) * face.Scale, inkBottom = y + float(bottom) * face.Scale;
    const int clipTop = std::max(v.Top, clip.Top), clipBottom = std::min(v.Bottom, clip.Bottom);
    if (inkTop < float(clipTop) - 0.01f || inkBottom > float(clipBottom) + 0.01f) {
      std::ostringstream s;
      s << "its letters reach from y " << std::lround(inkTop) << " to " << std::lround(inkBottom) << ", the control shows y "
        << clipTop << " to " << clipBottom;
      Fail(c, text, s.str());
    }
  }
  void CheckWidth(const TGuiControl& c, const std::string& text, float width, int room, const std::string& what) {
    if (width > float(room) + 0.01f) {
      std::ostringstream s;
      s << "is " << std::lround(width) << " px wide, " << what << " has " << room << " px";
      Fail(c, text, s.str());
    }
  }

  // A single line has the label less 4 px at each side; a wrapped text must show every word
  // and every line inside the label.
  void CheckLabel(const TGuiLabel& l) {
    if (l.Alignment > TGuiLabel::alJustify) return;
    const std::string& text = l.Text();
    if (text.empty()) return;
    const TGuiFont& font = l.Enabled() ? l.Font : l.DisabledFont;
    const TFont* face = font.Prepare(Context);
    if (!face) return Fail(l, text, "its font is not in the store");
    const TRect r = l.ScreenRect();
    if (!l.WordWrap) {
      CheckWidth(l, text, font.TextWidth(Context, text), Room(l, r.Left + 4, r.Right - 4), "the label");
      CheckRows(l, text, *face, float(r.Top + (r.Height() - int(std::lround(face->LineHeight()))) / 2 + l.TextAdjust), r);
      return;
    }
    size_t words = 0;
    for (const TGuiLabel::TPiece& piece : l.Layout()) {
      words += size_t(std::count(piece.Text.begin(), piece.Text.end(), ' ')) + 1;  // joined by single spaces
      const float right = piece.X + font.TextWidth(Context, piece.Text);
      if (piece.X < float(l.VisibleRect().Left) || right > float(std::min(r.Right, l.VisibleRect().Right)))
        Fail(l, piece.Text, "this line runs from x " + std::to_string(std::lround(piece.X)) + " to " +
                                std::to_string(std::lround(right)) + ", outside the label (x " + std::to_string(r.Left) +
                                " to " + std::to_string(r.Right) + ")");
      CheckRows(l, piece.Text, *face, piece.Y, r);
    }
    if (words < l.Words().size())
      Fail(l, text, "only " + std::to_string(words) + " of its " + std::to_string(l.Words().size()) + " words show");
  }

  // The caption is centred on the button; a button with a picture keeps it 8 px inside the
  // picture's frame, one without 4 px. The game disables buttons, so both fonts count.
  void CheckButton(const TGuiButton& b) {
    if (b.Caption.empty()) return;
    const bool framed = Context->Images && b.ImageIndex >= 0 && b.ImageIndex < Context->Images->Count();
    const int pad = framed ? 8 : 4;
    const TRect r = b.ScreenRect();
    for (const TGuiFont* font : {&b.Font, &b.DisabledFont}) {
      const TFont* face = font->Prepare(Context);
      if (!face) return Fail(b, b.Caption, "its font is not in the store");
      CheckWidth(b, b.Caption, std::ceil(font->TextWidth(Context, b.Caption)), Room(b, r.Left + pad, r.Right - pad),
                 "the button");
      CheckRows(b, b.Caption, *face, float((r.Top + r.Bottom - int(std::ceil(face->LineHeight()))) / 2), r);
    }
  }

  // Each item is centred in its row, inside the row's outline, 4 px from it at each side.
  void CheckList(TGuiListBox& l) {
    l.Layout();
    const TRect area = l.ListArea();
    const int room = Room(l, area.Left + 2 + 4, area.Right - 2 - 4);
    const TRect row{area.Left + 1, area.Top + 1, area.Right - 1, area.Top + 1 + l.ItemSize};  // the first row
    for (const std::string& item : l.Items)
      for (const TGuiFont* font : {&l.Font, &l.IndexedFont}) {
        const TFont* face = font->Prepare(Context);
        if (!face) return Fail(l, item, "its font is not in the store");
        CheckWidth(l, item, float(std::lround(font->TextWidth(Context, item))), room, "a row");
        const int h = int(std::lround(face->LineHeight()));
        CheckRows(l, item, *face, float(row.Top + (row.Height() - h) / 2 + l.TextAdjust),
                  {row.Left + 1, row.Top + 1, row.Right - 1, row.Bottom - 1});
      }
  }

  // An edit box shows its whole text with the caret after it without scrolling; a key-capture
  // box shows the name of any key centred, inside the 4 px its caret keeps at each side.
  void CheckEdit(const TGuiEdit& e) {
    const TRect r = e.ScreenRect();
    if (e.Mode() == TGuiEdit::emText) {
      const TGuiFont& font = e.Enabled() ? e.Font : e.DisabledFont;
      const TFont* face = font.Prepare(Context);
      if (!face) return Fail(e, e.Text, "its font is not in the store");
      const int caret = r.Height() / 2;
      CheckWidth(e, e.Text, float(std::lround(font.TextWidth(Context, e.Text)) + caret),
                 Room(e, r.Left + 2, r.Right - 2) - 2, "with the caret after it, the box");
      CheckRows(e, e.Text, *face, float(r.Top + (r.Height() - int(std::lround(face->LineHeight()))) / 2 + e.TextAdjust),
                {r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2});
    } else if (e.Mode() == TGuiEdit::emKeyCapture) {
      const TFont* face = e.Font.Prepare(Context);
      if (!face) return Fail(e, e.Text, "its font is not in the store");
      for (int code = 0; code < 256; ++code) {
        const std::string name = Tr(KeyName(code));
        if (!name.empty()) CheckWidth(e, name, e.Font.TextWidth(Context, name), Room(e, r.Left + 4, r.Right - 4), "the box");
      }
    }
  }

  void CheckGauge(const TGuiGauge& g) {
    if (!g.ShowText) return;
    const std::string text = (g.Caption.empty() ? "" : g.Caption + ": ") + std::to_string(g.MaxValue);
    const TRect r = g.ScreenRect();
    CheckWidth(g, text, float(std::lround(g.Font.TextWidth(Context, text))), Room(g, r.Left + 5, r.Right - 5), "the gauge");
  }

  void CheckTree(TGuiControl& c) {
    const std::string& type = c.TypeName();
    if (auto* label = dynamic_cast<TGuiLabel*>(&c)) CheckLabel(*label);
    else if (auto* button = dynamic_cast<TGuiButton*>(&c)) CheckButton(*button);
    else if (auto* list = dynamic_cast<TGuiListBox*>(&c)) CheckList(*list);
    else if (auto* edit = dynamic_cast<TGuiEdit*>(&c)) CheckEdit(*edit);
    else if (auto* gauge = dynamic_cast<TGuiGauge*>(&c)) CheckGauge(*gauge);
    else if (type != "TGuiForm" && type != "TGuiPaint" && type != "TGuiScroll" && type != "TGuiTaskbar")
      Failures.insert(c.Name + ": a " + type + " (the test has no rule for what it draws)");
    for (int i = 0; i < c.ChildCount(); ++i) CheckTree(*c.Child(i));
  }
  void CheckAll() {
    TGuiControl& root = Form->GuiBase.Taskbar();
    for (int i = 0; i < root.ChildCount(); ++i) CheckTree(*root.Child(i));
  }

  test::TTempDir GameDir;
  fs::path Previous;
  test::TTestHost Host;
  std::unique_ptr<TForm1> Form;
  const TGuiContext* Context = nullptr;
  std::map<std::string, TFontInk> Ink;  // by font name, in lower case
  std::set<std::string> Failures;
};

TEST(TextFitLanguages, TheGameShipsRussianAndEnglish) {
  const std::vector<std::string> codes = ShippedLanguages();
  for (const char* code : {"ru", "en"})
    EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
}

TEST_P(TextFit, EveryTextOnEveryScreenWithTheWidestValues) {
  const int length = NameLength();
  ASSERT_GT(length, 0);
  const std::string country = LongestCountry();
  const std::string topScore = std::to_string(std::numeric_limits<int32_t>::max());
  for (unsigned char letter : WidestLetters()) {
    SCOPED_TRACE("names of " + std::to_string(length) + " x " + Shown(std::string(1, char(letter))));
    const std::string name = std::string(size_t(length), char(letter));
    for (std::string& n : Form->PlayerNames) n = name;
    Game.PlayerCount = int(Form->PlayerNames.size());
    Game.CurrentPlayer = 0;
    Game.PlayerName = name;
    Game.PlayerCountry = country;
    for (auto& table : Form->HighScoreTables)
      for (auto& row : table) row = {name, topScore};
    Form->SetScore(std::numeric_limits<int32_t>::max());

    // The screens through the game's own routines, which fill their controls.
    Enter(MainMenu);
    EXPECT_PRED2(GreetingNames, dynamic_cast<TGuiLabel&>(Control("hello")).Text(), name);
    CheckAll();
    Enter(HighScores);
    for (std::string_view tab : {"b_highscore_easy", "b_highscore_medium", "b_highscore_hard"}) {
      Click(tab);
      for (int r = 1; r <= 10; ++r) {
        EXPECT_PRED2(WholeOrCut, dynamic_cast<TGuiLabel&>(Control("name" + std::to_string(r))).Text(), name);
        EXPECT_EQ(dynamic_cast<TGuiLabel&>(Control("score" + std::to_string(r))).Text(), topScore);
      }
      CheckAll();
    }
    Enter(ChangePlayer);
    for (const std::string& item : dynamic_cast<TGuiListBox&>(Control("players")).Items)
      EXPECT_PRED2(WholeOrCut, item, name);
    CheckAll();
    Enter(DeletePlayerQuestion);
    EXPECT_PRED2(WholeOrCut, dynamic_cast<TGuiLabel&>(Control("delete_name")).Text(), name);
    CheckAll();
    for (auto [state, box] : {std::pair{CreatePlayer, "edit_name"}, std::pair{FirstPlayerName, "edit_name1"}}) {
      Enter(state);
      Type(name);
      EXPECT_EQ(dynamic_cast<TGuiEdit&>(Control(box)).Text, name) << box << " holds the whole name";
      CheckAll();
    }
    Enter(EnterCountry);
    EXPECT_EQ(dynamic_cast<TGuiEdit&>(Control("e_ycountry")).Text, country) << "the country box holds the whole country";
    CheckAll();
    Enter(Options);
    CheckAll();
    Enter(ControlOptions);
    CheckAll();
    Enter(Story);
    CheckAll();
    for (int page = 1; page < 4; ++page) Click("b_prehistory_next");  // the last page's button says "play"
    EXPECT_FALSE(Control("b_prehistory_start").Visible()) << "the story's last page";
    CheckAll();
    for (uint8_t state : {YourScore, StageComplete}) {
      Enter(state);
      PressEnter();  // the count-up jumps to the score
      CheckAll();
    }
    EXPECT_EQ(dynamic_cast<TGuiLabel&>(Control("yourscore")).Text(), topScore);
    EXPECT_EQ(dynamic_cast<TGuiLabel&>(Control("sc_score")).Text(), topScore);
    for (const std::string& n : Form->PlayerNames) EXPECT_EQ(n, name) << "a name is cut only where it shows";
  }
  std::string report;
  for (const std::string& f : Failures) report += "\n  " + f;
  EXPECT_TRUE(Failures.empty()) << Failures.size() << " texts do not fit:" << report;
}

// The line drawn at the foot of every screen while a score is sent, and the one after a run
// that sent waiting scores (at most 50 of them), fit the window with their dark band and have
// a letter in the font for every character ("…" too).
TEST_P(TextFit, TheOnlineScoreLinesFitAndHaveTheirLetters) {
  const TFont* font = Form->Fonts.Find("font_buttons");
  ASSERT_NE(font, nullptr);
  const TFontInk& ink = Ink[LowerCase(font->Name)];
  for (const std::string& text : {Tr("Отправка результата…"), Tr(EarlierSentText) + std::to_string(MaxUnsentScores)}) {
    EXPECT_LE(font->TextWidth(text) + 2 * 14, 800.0f) << Shown(text);
    for (unsigned char c : text) {
      if (c != ' ') {
        EXPECT_LE(ink[c].Top, ink[c].Bottom) << "no letter for byte " << int(c) << " of " << Shown(text);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, TextFit, ::testing::ValuesIn(ShippedLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace pd
