// The real pdscores, started as the README says, filled through the game's protocol, and its
// table page loaded in headless Chromium: the text and the layout checked, screenshots kept in
// build/test-artifacts/.
#include "child_process.h"
#include "game_client.h"

#include "platform/png_io.h"
#include "platform/text_util.h"

#include <gtest/gtest.h>

namespace pd::scores::test {
namespace {

struct TShot {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Argb;
  // The rightmost column holding the colour (RGB), or -1.
  int RightmostOf(uint32_t rgb) const {
    int best = -1;
    for (int y = 0; y < Height; ++y)
      for (int x = best + 1; x < Width; ++x)
        if ((Argb[size_t(y) * size_t(Width) + size_t(x)] & 0xFFFFFF) == rgb) best = x;
    return best;
  }
};

class TableInBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    Chromium = FindChromium();
    if (Chromium.empty()) GTEST_SKIP() << "no Chromium";
    Dir = fs::temp_directory_path() / ("pdscores-browser-" + std::to_string(getpid()));
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    Artifacts = PDSCORES_ARTIFACTS;
    fs::create_directories(Artifacts);
  }
  void TearDown() override {
    if (!Dir.empty()) fs::remove_all(Dir);
  }

  std::vector<std::string> ChromiumArgs(const std::string& profile) {
    return {Chromium, "--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--no-first-run", "--hide-scrollbars",
            "--user-data-dir=" + (Dir / profile).string(),
            // A Russian reader: the page answers in the browser's language.
            "--accept-lang=ru-RU,ru"};
  }

  std::string DumpDom(const std::string& url) {
    auto args = ChromiumArgs("dom");
    args.insert(args.end(), {"--dump-dom", url});
    const fs::path out = Dir / "dom.html";
    EXPECT_EQ(RunToFile(args, out, 60), 0);
    return ReadFile(out);
  }

  TShot Screenshot(const std::string& url, int width, int height, const std::string& name) {
    auto args = ChromiumArgs("shot-" + name);
    const fs::path png = Artifacts / ("pdscores-table-" + name + ".png");
    fs::remove(png);
    args.insert(args.end(), {"--screenshot=" + png.string(),
                             "--window-size=" + std::to_string(width) + "," + std::to_string(height), url});
    EXPECT_EQ(RunToFile(args, Dir / "shot.out", 60), 0);
    TShot shot;
    EXPECT_TRUE(ReadPng(png.string(), shot.Width, shot.Height, shot.Argb)) << png;
    return shot;
  }

  std::string Chromium;
  fs::path Dir, Artifacts;
};

TEST_F(TableInBrowser, ThePageShowsTabsRowsInOrderAndEscapedNames) {
  TRealService service;
  ASSERT_TRUE(service.Start(Dir)) << ReadFile(Dir / "pdscores.log");
  TGameClient game(service.Port);
  const std::vector<std::pair<std::string, int64_t>> medium = {
      {"Яша", 48200}, {"<script>alert(1)</script>", 51000}, {"Mila & Co", 12050}, {"Петя", 99120},
      {"Ковбой Джо", 7300}, {"Anna", 23995}};
  for (const auto& [name, score] : medium) {
    auto p = GoodPayload(1, Utf8ToCp1251(name), score);
    p.Country = Utf8ToCp1251(name == "Anna" ? "Deutschland" : "Россия");
    ASSERT_EQ(game.Send(p).second, "OK") << name;
  }
  ASSERT_EQ(game.Send(GoodPayload(0, "EasyOnly", 100)).second, "OK");

  const std::string base = "http://127.0.0.1:" + std::to_string(service.Port);
  const std::string url = base + "/cgi/version.pl?prg=PlotDefender&show&type=1";
  const std::string dom = DumpDom(url);
  ASSERT_FALSE(dom.empty());
  // Three tabs, the medium one current.
  for (int d = 0; d < 3; ++d)
    EXPECT_NE(dom.find("href=\"/cgi/version.pl?prg=PlotDefender&amp;show&amp;type=" + std::to_string(d) + "\""),
              std::string::npos) << d;
  EXPECT_NE(dom.find("class=\"on\" aria-current=\"page\">Средний</a>"), std::string::npos);
  // The rows, best first; the hostile name is text, not an element.
  const std::vector<std::string> order = {"Петя", "&lt;script&gt;alert(1)&lt;/script&gt;", "Яша", "Anna",
                                          "Mila &amp; Co", "Ковбой Джо"};
  size_t at = 0;
  for (const std::string& name : order) {
    const size_t found = dom.find("<td class=\"name\">" + name + "</td>", at);
    ASSERT_NE(found, std::string::npos) << name;
    at = found;
  }
  EXPECT_EQ(dom.find("<script>"), std::string::npos);
  EXPECT_EQ(dom.find("EasyOnly"), std::string::npos);

  // Desktop and phone widths: the table's header bar (wood brown) spans the board and stays
  // inside the window; the current tab shows in straw.
  for (const auto& [w, h, name] : {std::tuple{1280, 900, std::string("desktop")}, std::tuple{390, 844, std::string("phone")}}) {
    SCOPED_TRACE(name);
    const TShot shot = Screenshot(url, w, h, name);
    ASSERT_EQ(shot.Width, w);
    const int headerRight = shot.RightmostOf(0x8a5a2b);
    EXPECT_GT(headerRight, name == "phone" ? w - 40 : w / 2 + 300);
    EXPECT_LT(headerRight, w - 1);
    EXPECT_GT(shot.RightmostOf(0xf2c14e), 0);
  }
  EXPECT_EQ(service.Stop(), 0);  // SIGTERM stops it cleanly
}

}  // namespace
}  // namespace pd::scores::test
