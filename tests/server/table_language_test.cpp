// The table page in the reader's language: the browser's Accept-Language, the page's own
// switch, and the JSON that stays as it was.
#include "score_service.h"
#include "sqlite_store.h"
#include "table_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace pd::scores {
namespace {

// A known lang switch ("en" or "ru") wins; otherwise the Accept-Language weights decide. An empty,
// wildcard or unparseable header gives Russian, and a header naming only other languages gives
// English.
TEST(TableLanguage, TheBrowsersLanguageOrThePagesSwitch) {
  constexpr auto ru = TPageLanguage::Russian, en = TPageLanguage::English;
  const struct {
    const char* Lang;
    const char* Accept;
    TPageLanguage Expected;
  } cases[] = {
      {"", "", ru},  // no header: as the page always was
      {"", "*", ru},
      {"", "ru-RU,ru;q=0.9,en-US;q=0.8,en;q=0.7", ru},
      {"", "en-US,en;q=0.9", en},
      {"", "EN-gb", en},
      {"", "de-DE,de;q=0.9", en},  // neither: English reads better for most
      {"", "de-DE,ru;q=0.5", ru},  // Russian asked for, English not
      {"", "en;q=0.4, ru;q=0.8", ru},
      {"", "ru;q=0, en", en},     // q=0: not acceptable
      {"", "ru;q=2, en;q=0.5", en},  // a weight out of range is ignored
      {"", "rus, ru-x;q=0.1", ru},    // "rus" is another language; "ru-x" is Russian
      {"", ",,;;,", ru},
      {"en", "ru", en},
      {"ru", "en-US", ru},
      {"de", "en-US", en},  // an unknown switch leaves it to the browser
  };
  // The case's switch and header go into the failure message, so a failing row can be identified.
  for (const auto& c : cases)
    EXPECT_EQ(ChoosePageLanguage(c.Lang, c.Accept), c.Expected) << "lang=" << c.Lang << " Accept-Language: " << c.Accept;
}

TEST(TableLanguage, ThePageSpeaksItsLanguageAndLinksToTheOther) {
  TScoreRow row;
  row.Name = "Вася";
  row.Country = "Россия";
  row.Score = 1234567;
  const std::vector<TScoreRow> rows = {row};
  // With the fourth argument true, the tab links carry lang=en, as checked below.
  const std::string en = RenderTablePage(0, rows, TPageLanguage::English, true);
  const std::string ru = RenderTablePage(0, rows, TPageLanguage::Russian);
  EXPECT_NE(en.find("<html lang=\"en\">"), std::string::npos);
  EXPECT_NE(en.find("<h1>Plot Defender</h1>"), std::string::npos);
  EXPECT_NE(en.find(">Easy</a>"), std::string::npos);
  EXPECT_NE(en.find("Вася"), std::string::npos) << "the names stay as the players typed them";
  EXPECT_NE(en.find("type=1&amp;lang=en\">Normal"), std::string::npos) << "the tabs keep the reader's choice";
  // Without that argument the tab links carry no lang, so a language the browser chose is not
  // fixed into the URLs.
  EXPECT_NE(RenderTablePage(0, rows, TPageLanguage::English).find("type=1\">Normal"), std::string::npos)
      << "the browser's choice stays the browser's";
  EXPECT_NE(en.find("lang=ru\" hreflang=\"ru\" lang=\"ru\">Русский</a>"), std::string::npos);
  // None of the Russian labels may leak into the English page, although the player's Russian name
  // stays.
  for (const char* russian : {"Игрок", "Очки", "Лёгкий", "Сто лучших"}) EXPECT_EQ(en.find(russian), std::string::npos) << russian;
  EXPECT_NE(ru.find("<html lang=\"ru\">"), std::string::npos);
  EXPECT_NE(ru.find("<h1>Грядочный Переполох</h1>"), std::string::npos);
  EXPECT_NE(ru.find(">English</a>"), std::string::npos);
  // An empty row list renders the English empty-table text.
  EXPECT_NE(RenderTablePage(0, {}, TPageLanguage::English).find("No scores here yet. Be the first!"), std::string::npos);
}

TEST(TableLanguage, TheServiceAnswersByTheHeaderAndKeepsTheJson) {
  // The pid in the file name keeps concurrent test processes apart, and the file is removed first
  // so the store starts empty.
  const std::filesystem::path db =
      std::filesystem::temp_directory_path() / ("pdscores-language-" + std::to_string(getpid()) + ".db");
  std::filesystem::remove(db);
  {
    auto store = OpenSqliteStore(db.string());
    ASSERT_TRUE(store);
    TScoreService service(*store, {}, [] { return int64_t(1700000000); }, [] { return int64_t(0); }, nullptr);
    const std::string query = "prg=PlotDefender&show&type=2";
    // With no switch and no header, the page is Russian.
    EXPECT_NE(service.HandleScript(query, "a").Body.find("<html lang=\"ru\">"), std::string::npos);
    EXPECT_NE(service.HandleScript(query, "a", "en-US,en;q=0.9").Body.find("<html lang=\"en\">"), std::string::npos);
    // An explicit lang=ru overrides an English header.
    EXPECT_NE(service.HandleScript(query + "&lang=ru", "a", "en-US").Body.find("<html lang=\"ru\">"), std::string::npos);
    EXPECT_NE(service.HandleScript(query + "&lang=en", "a").Body.find("<h1>Plot Defender</h1>"), std::string::npos)
        << "from the cache too";
    // The JSON ignores language entirely: for the empty store it matches RenderTableJson for type
    // 2 with no rows.
    EXPECT_EQ(service.HandleApiScores("type=2").Body, RenderTableJson(2, {}));
  }
  std::filesystem::remove(db);
  // SQLite can leave -wal and -shm files beside the database, so they are removed too.
  std::filesystem::remove(db.string() + "-wal");
  std::filesystem::remove(db.string() + "-shm");
}

}  // namespace
}  // namespace pd::scores
