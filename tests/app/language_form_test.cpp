// The game's languages on the shipped screen file and the built catalogues: a first start in
// the desktop's language, the options screen's choice shown at once and kept over a restart,
// and a partial translation (tests/po/xx.po) that shows English where it lacks a text.
#include <cstdlib>
#include <fstream>
#include <map>

#include "app/form_fixture.h"
#include "gui/gui_button.h"
#include "gui/gui_label.h"
#include "screens/languages.h"

namespace pd::test {
namespace {

namespace fs = std::filesystem;

// Builds a game folder holding the Russian, English and partial "xx" catalogues, with a locale
// environment reduced to LANG, before the base fixture starts the form; TearDown puts the
// environment back as it was.
class LanguageFormTest : public FormTest {
 protected:
  void SetUp() override {
    // The four variables are saved and then cleared, so the machine's own locale settings cannot
    // choose the language; only LANG is set again, which makes a plain start English.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      if (const char* value = std::getenv(name)) SavedEnv[name] = value;
      ::unsetenv(name);
    }
    ::setenv("LANG", "en_US.UTF-8", 1);
    // The catalogues are copied into Locale before FormTest::SetUp runs, because the form it
    // builds looks for them as it starts.
    fs::create_directories(GameDir.File("Locale"));
    for (const char* code : {"ru", "en"})
      fs::copy_file(std::string(PD_LOCALE_DIR) + "/" + code + ".mo", GameDir.File(std::string("Locale/") + code + ".mo"));
    fs::copy_file(PD_PARTIAL_MO, GameDir.File("Locale/xx.mo"));
    FormTest::SetUp();
  }
  void TearDown() override {
    FormTest::TearDown();
    // The languages are cleared only after the base TearDown has destroyed the form.
    GameLanguages().Clear();  // the next test's texts are the source's again
    // All four are cleared first, then only those that existed before the test are set again, so a
    // variable that was absent stays absent.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) ::unsetenv(name);
    for (const auto& [name, value] : SavedEnv) ::setenv(name.c_str(), value.c_str(), 1);
  }
  // The old form is destroyed before the new one is built, and Host.Events is pointed at the new
  // form, since the old pointer would dangle.
  void Restart(const char* lang) {
    ::setenv("LANG", lang, 1);
    Form.reset();
    Form = std::make_unique<TForm1>(Host);
    Form->FinishStartup();
    Host.Events = Form.get();
  }
  // A missing control, or one that is not a button, yields a marker text rather than a null
  // dereference, so the failing EXPECT_EQ shows which name was absent.
  std::string Caption(const std::string& name) {
    auto* button = dynamic_cast<TGuiButton*>(Form->GuiBase.FindControl(name));
    return button ? button->Caption : "(no button " + name + ")";
  }
  std::string Text(const std::string& name) {
    auto* label = dynamic_cast<TGuiLabel*>(Form->GuiBase.FindControl(name));
    return label ? label->Text() : "(no label " + name + ")";
  }
  std::string StoredLanguage() {
    // If Language.cfg does not exist, the stream fails, getline leaves the code empty and the
    // result is "".
    std::ifstream in(GameDir.File("Language.cfg"));
    std::string code;
    std::getline(in, code);
    return code;
  }
  std::map<std::string, std::string> SavedEnv;
};

TEST_F(LanguageFormTest, AFirstStartSpeaksTheDesktopsLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "Start game"}, {"ru_RU.UTF-8", "Начать игру"}, {"C.UTF-8", "Start game"},
      {"de_DE.UTF-8", "Start game"}, {"xx_XX.UTF-8", "Xtart"}};
  // "de" has no catalogue and "C" names no language, so both fall back to English; "xx" shows its
  // own partial text.
  for (const auto& [lang, startGame] : cases) {
    SCOPED_TRACE(lang);
    Restart(lang);
    EXPECT_EQ(Caption("b_mainmenu_startgame"), L1251(startGame));
    EXPECT_FALSE(fs::exists(GameDir.File("Language.cfg"))) << "a first start keeps no choice";
  }
  // After the loop, the language name on the options button and the window caption are checked in
  // English and then in Russian.
  Restart("en_US.UTF-8");
  EXPECT_EQ(Form->HighScoreTables[0][0].Name, "Punya") << "a first start's made-up player";
  EXPECT_EQ(Host.Caption, "Plot Defender");
  EXPECT_EQ(Text("l_options_title"), "Options");
  EXPECT_EQ(Caption("b_options_language"), "Language: English");
  Restart("ru_RU.UTF-8");
  EXPECT_EQ(Host.Caption, L1251("Грядочный Переполох"));
  EXPECT_EQ(Caption("b_options_language"), L1251("Язык: Русский"));
}

TEST_F(LanguageFormTest, TheOptionsChoiceShowsAtOnceAndOutlivesARestart) {
  Game.PlayerName = "Pete";
  Form->EnterState(MainMenu);
  EXPECT_EQ(Text("hello"), "Hello, Pete!");
  Form->EnterState(Options);
  ASSERT_EQ(Caption("b_options_language"), "Language: English");
  // Starting from English, one click gives xx, the next wraps round to Russian, and two more go
  // Russian to English to xx, which is what the file holds at the end.
  Click("b_options_language");  // Russian, English, then the rest by code: xx
  Tick();
  // The choice is written to Language.cfg only after the frame that follows the click.
  EXPECT_EQ(StoredLanguage(), "xx");
  EXPECT_EQ(Caption("b_options_language"), "Language: xx") << "a language that does not name itself: its code";
  EXPECT_EQ(Text("l_options_title"), "Xettings");
  EXPECT_EQ(Caption("b_options_back"), "Xack");
  EXPECT_EQ(Caption("b_options_sound"), "Sound") << "English where the translation lacks a text";
  Click("b_options_language");
  Tick();
  EXPECT_EQ(StoredLanguage(), "ru");
  EXPECT_EQ(Caption("b_options_sound"), L1251("Звук"));
  EXPECT_EQ(Caption("b_options_language"), L1251("Язык: Русский"));
  Click("b_options_language");
  Click("b_options_language");
  Tick();
  EXPECT_EQ(StoredLanguage(), "xx");
  Click("b_options_back");
  Tick();
  ASSERT_EQ(Game.ScreenState, MainMenu);
  EXPECT_EQ(Caption("b_mainmenu_startgame"), "Xtart");
  EXPECT_EQ(Caption("b_mainmenu_help"), "Help");
  // The greeting is checked again after the language change because the greeting text has to be
  // rebuilt in the new language.
  EXPECT_EQ(Text("hello"), "Hello, Pete!") << "the greeting is made again in the new language";

  Restart("ru_RU.UTF-8");  // the player's choice wins over the desktop's
  EXPECT_EQ(Caption("b_mainmenu_startgame"), "Xtart");
  EXPECT_EQ(Caption("b_options_back"), "Xack");
}

// Each stored value fails in its own way: a path-like code, a language with no catalogue, an empty
// file, and an oversized one; all four give the Russian text of the desktop.
TEST_F(LanguageFormTest, ADamagedChoiceOrAGoneLanguageFallsBackToTheDesktop) {
  // The last: a code and a megabyte of padding, more than any choice file holds, is not read.
  for (const std::string& stored : {std::string("../../x\n"), std::string("de\n"), std::string(),
                                    "en" + std::string(1 << 20, ' ')}) {
    // Only the first 16 characters go into the trace, so the megabyte-long case does not flood the
    // failure output.
    SCOPED_TRACE(stored.substr(0, 16));
    // The file is written in binary mode so that its bytes are exactly the ones listed, newline
    // included.
    std::ofstream(GameDir.File("Language.cfg"), std::ios::binary) << stored;
    Restart("ru_RU.UTF-8");
    EXPECT_EQ(Caption("b_mainmenu_startgame"), L1251("Начать игру"));
  }
}

}  // namespace
}  // namespace pd::test
