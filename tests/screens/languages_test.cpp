// Translation catalogues as msgfmt writes them, the fallback from a partial translation to
// English, the language a first start takes from the desktop, and the file that keeps the choice.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/text_util.h"
#include "screens/languages.h"
#include "screens/message_catalogue.h"
#include "screens/mo_bytes.h"

namespace pd {
namespace {

using test::MoBytes;

TEST(MessageCatalogue, ReadsBothByteOrdersIntoCodePage1251) {
  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    TMessageCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(ReadMessageCatalogue(
        MoBytes({{"Начать игру", "Start game"}, {"Назад", "Назад"}, {"Да", ""}, {"Пауза", "Paused…"}}, "en", bigEndian),
        catalogue, error))
        << error;
    EXPECT_EQ(catalogue.Language, "en");
    EXPECT_EQ(catalogue.Texts.size(), 3u) << "an empty translation is no translation";
    EXPECT_EQ(catalogue.Texts.at(L1251("Начать игру")), "Start game");
    EXPECT_EQ(catalogue.Texts.at(L1251("Пауза")), "Paused\x85");
  }
}

TEST(MessageCatalogue, SkipsPluralsAndContexts) {
  TMessageCatalogue catalogue;
  std::string error;
  ASSERT_TRUE(ReadMessageCatalogue(MoBytes({{std::string("монстр\0монстры", 25), std::string("monster\0monsters", 16)},
                                            {"menu\x04Назад", "Back"}, {"Да", "Yes"}},
                                           "en"),
                                   catalogue, error))
      << error;
  ASSERT_EQ(catalogue.Texts.size(), 1u);
  EXPECT_EQ(catalogue.Texts.at(L1251("Да")), "Yes");
}

TEST(MessageCatalogue, LeavesOutTextsInLettersTheGameCannotShow) {
  TMessageCatalogue catalogue;
  std::string error;
  ASSERT_TRUE(ReadMessageCatalogue(MoBytes({{"Да", "Ναι"}, {"Назад", "Zurück"}, {"Нет", "Nein"}}, "de"), catalogue, error))
      << error;
  EXPECT_EQ(catalogue.Unshowable, 2);
  ASSERT_EQ(catalogue.Texts.size(), 1u) << "no '?' in place of a letter";
  EXPECT_EQ(catalogue.Texts.at(L1251("Нет")), "Nein");
}

TEST(MessageCatalogue, RefusesWhatIsNotAWellFormedUtf8Catalogue) {
  const std::string good = MoBytes({{"Да", "Yes"}}, "en");
  auto withWord = [&](size_t offset, uint32_t value) {
    std::string bytes = good;
    for (int i = 0; i < 4; ++i) bytes[offset + size_t(i)] = char((value >> (8 * i)) & 0xFF);
    return bytes;
  };
  const std::map<std::string, std::string> cases = {
      {"empty", ""},
      {"shorter than its header", good.substr(0, 20)},
      {"bad magic number", withWord(0, 0x12345678)},
      {"unknown major revision", withWord(4, 0x00020000)},
      {"count past the end", withWord(8, 1000)},
      {"huge count", withWord(8, 0xFFFFFFFF)},
      {"table past the end", withWord(12, 0xFFFFFFF0)},
      {"string past the end", withWord(28 + 4, uint32_t(good.size()) + 1)},
      {"string longer than the file", withWord(28, 0x7FFFFFFF)},
      {"cut short", good.substr(0, good.size() - 3)},
      {"another charset", MoBytes({{"Да", "Yes"}}, "en", false, "ISO-8859-1")},
      {"no header entry", withWord(28, 1)},  // the header's source is no longer empty
  };
  for (const auto& [name, bytes] : cases) {
    TMessageCatalogue catalogue;
    std::string error;
    catalogue.Texts["stale"] = "text";
    EXPECT_FALSE(ReadMessageCatalogue(bytes, catalogue, error)) << name;
    EXPECT_FALSE(error.empty()) << name;
    EXPECT_TRUE(catalogue.Texts.empty()) << name << ": nothing of a refused catalogue is kept";
  }
}

class Languages : public ::testing::Test {
 protected:
  void SetUp() override {
    Add("ru", {{"Начать игру", "Начать игру"}, {"Назад", "Назад"}, {"Русский", "Русский"}});
    Add("en", {{"Начать игру", "Start game"}, {"Назад", "Back"}, {"Русский", "English"}});
    // A partial translation: three texts, no name of its own.
    Add("xx", {{"Начать игру", "Xtart"}, {"Да", "Xa"}, {"Нет", "Xet"}});
  }
  void Add(const std::string& code, std::vector<std::pair<std::string, std::string>> texts) {
    TMessageCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(ReadMessageCatalogue(MoBytes(std::move(texts), code), catalogue, error)) << error;
    All.Add(code, std::move(catalogue));
  }
  TLanguages All;
};

TEST_F(Languages, APartialTranslationFallsBackToEnglishThenToTheSource) {
  ASSERT_TRUE(All.Select("xx"));
  EXPECT_EQ(All.Translate(L1251("Начать игру")), "Xtart");
  EXPECT_EQ(All.Translate(L1251("Назад")), "Back") << "English where the translation lacks a text";
  EXPECT_EQ(All.Translate(L1251("Очки")), L1251("Очки")) << "the source where English lacks it too";
  EXPECT_EQ(All.NameOf("xx"), "xx") << "a language that does not name itself shows its code";
  EXPECT_EQ(All.NameOf("en"), "English");
  ASSERT_TRUE(All.Select("ru"));
  EXPECT_EQ(All.Translate(L1251("Назад")), L1251("Назад"));
  EXPECT_FALSE(All.Select("de"));
  EXPECT_EQ(All.Current(), "ru") << "an unknown language changes nothing";
}

TEST_F(Languages, TheChoiceCyclesRussianEnglishThenTheRestByCode) {
  Add("de", {{"Назад", "Zurueck"}});
  EXPECT_EQ(All.Codes(), (std::vector<std::string>{"ru", "en", "de", "xx"}));
  EXPECT_EQ(All.NextAfter("ru"), "en");
  EXPECT_EQ(All.NextAfter("en"), "de");
  EXPECT_EQ(All.NextAfter("xx"), "ru");
  EXPECT_EQ(All.NextAfter(""), "ru");
  const int before = All.Generation();
  All.Select("de");
  All.Select("de");
  EXPECT_EQ(All.Generation(), before + 1) << "only a change counts";
}

TEST_F(Languages, AFirstStartFollowsTheDesktop) {
  struct TCase {
    std::map<std::string, std::string> Env;
    std::string Expected;
  };
  const TCase cases[] = {
      {{{"LANG", "ru_RU.UTF-8"}}, "ru"},
      {{{"LANG", "en_US.UTF-8"}}, "en"},
      {{{"LANG", "de_DE.UTF-8"}}, "en"},  // a language the game lacks: English
      {{{"LANG", "C.UTF-8"}}, "en"},
      {{{"LANG", "POSIX"}}, "en"},
      {{}, "en"},
      {{{"LANG", "xx_YY.UTF-8@euro"}}, "xx"},
      {{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, "ru"},
      {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}, {"LC_ALL", "xx"}}, "xx"},
      {{{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", ""}}, "ru"},  // set but empty counts as unset
      {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "de:xx:en"}}, "xx"},  // the first the game has
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ru_UA"}}, "ru"},
      {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "de:fr"}}, "ru"},  // none known: the locale decides
  };
  for (const TCase& c : cases) {
    std::string shown;
    for (const auto& [k, v] : c.Env) shown += k + "=" + v + " ";
    const auto getenv = [&](const char* name) -> const char* {
      const auto it = c.Env.find(name);
      return it == c.Env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(LanguageFromEnvironment(getenv, All), c.Expected) << shown;
  }
  TLanguages none;
  EXPECT_EQ(LanguageFromEnvironment([](const char*) { return "en_US.UTF-8"; }, none), "")
      << "without catalogues the game shows its source texts";
}

TEST(LanguageFile, KeepsACodeAndRefusesAnythingElse) {
  EXPECT_EQ(ReadLanguageFile(LanguageFileBytes("en")), "en");
  EXPECT_EQ(ReadLanguageFile("pt_BR\r\n"), "pt_BR");
  for (std::string_view bad : {"", "\n", "../../etc/passwd", "en us", "a/b", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "en\nru\n"})
    EXPECT_EQ(ReadLanguageFile(bad), "") << bad;
}

}  // namespace
}  // namespace pd
