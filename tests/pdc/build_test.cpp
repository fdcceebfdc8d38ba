// The whole compiler on a small content folder: deterministic, incremental, and clear about
// bad sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "data/archive_bytes.h"
#include "data/store_loader.h"
#include "pdc/build.h"
#include "pdc/file_util.h"
#include "platform/recording_canvas.h"
#include "screens/mo_bytes.h"

namespace pdc {
namespace {

using pd::test::TTempDir;
namespace fs = std::filesystem;

// Runs the whole content build on a tiny project in a temporary folder and checks the results
// through the game's own loaders. It covers archives holding pictures, fonts and a raw record,
// byte-identical output from separate caches, timestamps that show what was rebuilt, per-language
// promotion pages, and error messages naming file and line. TProject writes the sources on
// construction and builds into a chosen game folder with a sibling cache. Each test makes its own
// TProject, so nothing carries over between tests. Entries below each archive line go into that
// archive, as the tests confirm: puff is read from data.vda, and gdata.vda is untouched when sun
// changes.
constexpr const char* Manifest =
    "archive Data\\data.vda\n"
    "font  small  DejaVuSans.ttf 12\n"
    "image walk\n"
    "image sun\n"
    "raw   puff.pss 2 particles/puff.bin\n"
    "archive Data\\gdata.vda\n"
    "font  gui  DejaVuSans-Bold.ttf 14 bold outline=1\n";

// Three groups, frame-0 to frame-2, share one gradient and become three patterns 16 px wide.
// frame-2 sits on the fifth line of the source, which the frame-gap case relies on.
constexpr const char* Walk =
    "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='8' viewBox='0 0 16 8'>\n"
    "<defs><radialGradient id='r'><stop offset='0' stop-color='#fff'/><stop offset='1' stop-color='#3a2a1a'/></radialGradient></defs>\n"
    "<g id='frame-0'><circle cx='4' cy='4' r='3' fill='url(#r)'/></g>\n"
    "<g id='frame-1'><circle cx='8' cy='4' r='3' fill='url(#r)'/></g>\n"
    "<g id='frame-2'><circle cx='12' cy='4' r='3' fill='url(#r)'/></g>\n"
    "</svg>\n";

// Sun has no frame groups, so it becomes a single pattern. Its fill colour is the text the rebuild
// test swaps.
constexpr const char* Sun =
    "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>\n"
    "<circle cx='5' cy='5' r='4' fill='#f2c14e' stroke='#3a2a1a' stroke-width='2'/>\n"
    "</svg>\n";

// Creates the parent folders first, because sources sit in subfolders that do not exist yet.
void Write(const std::string& path, std::string_view text) {
  fs::create_directories(fs::path(path).parent_path());
  pd::test::WriteFile(path, pd::test::Bytes(text));
}

// A content folder with the small manifest above, and game and cache folders beside it.
struct TProject {
  TTempDir Dir;
  TProject() {
    Write(Dir.File("content/manifest.txt"), Manifest);
    Write(Dir.File("content/art/walk.svg"), Walk);
    Write(Dir.File("content/art/sun.svg"), Sun);
    // 136 bytes of value 7, which must come back unchanged as record puff.pss.
    Write(Dir.File("content/particles/puff.bin"), std::string(136, '\x07'));
  }
  // The cache folder is named after the game folder, so builds into different game folders never
  // share cached results.
  TBuildContext Context(const std::string& game = "game") const {
    return {Dir.File("content"), Dir.File(game), Dir.File(game + "-cache")};
  }
  bool Build(std::string& error, const std::string& game = "game") const { return BuildAll(Context(game), error); }
  std::vector<uint8_t> Archive(const std::string& name, const std::string& game = "game") const {
    return pd::test::ReadFile(Dir.File(game + "/Data/" + name));
  }
};

TEST(Build, MakesArchivesTheGameLoads) {
  TProject p;
  std::string error;
  ASSERT_TRUE(p.Build(error)) << error;
  pd::TNullRenderDevice device;
  pd::TImageStore images(&device);
  pd::TFontStore fonts(&device);
  // Archive names are written with backslashes, as in the manifest, and are converted to find the
  // files on disk. Both archives load into the same stores, so the counts below are totals across
  // both.
  for (const char* name : {"Data\\data.vda", "Data\\gdata.vda"}) {
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    pd::TASDb archive(p.Dir.File("game/" + path), pd::opReadOnly);
    ASSERT_TRUE(pd::LoadImages(archive, images)) << name;
    ASSERT_TRUE(pd::LoadFonts(archive, fonts)) << name;
  }
  ASSERT_EQ(images.Count(), 2);
  EXPECT_EQ(images.Get("walk").PatternCount, 3);
  EXPECT_EQ(images.Get("walk").PatternWidth, 16);
  EXPECT_EQ(images.Get("sun").PatternCount, 1);
  ASSERT_EQ(fonts.Count(), 2);
  EXPECT_EQ(fonts.At(0)->Name, "small");
  EXPECT_EQ(fonts.At(1)->Name, "gui");
  pd::TASDb data(p.Dir.File("game/Data/data.vda"), pd::opReadOnly);
  std::vector<uint8_t> puff;
  ASSERT_TRUE(data.ReadRecord("puff.pss", puff));
  EXPECT_EQ(puff, std::vector<uint8_t>(136, 7));
  // The 2 on the raw line becomes the record's kind.
  EXPECT_EQ(data.RecordKind(data.FindRecord("puff.pss")), 2);
}

TEST(Build, SameSourcesSameBytes) {
  TProject p;
  std::string error;
  ASSERT_TRUE(p.Build(error, "one")) << error;
  // A fresh cache forces every picture and font to be made again. Equal archives therefore show
  // that the output does not depend on cache state.
  ASSERT_TRUE(p.Build(error, "two")) << error;  // its own cache: everything made again
  for (const char* name : {"data.vda", "gdata.vda"}) {
    EXPECT_FALSE(p.Archive(name, "one").empty());
    EXPECT_EQ(p.Archive(name, "one"), p.Archive(name, "two")) << name;
  }
}

TEST(Build, RebuildsOnlyWhatChanged) {
  TProject p;
  std::string error;
  ASSERT_TRUE(p.Build(error)) << error;
  const std::string data = p.Dir.File("game/Data/data.vda"), gdata = p.Dir.File("game/Data/gdata.vda");
  const int64_t dataTime = FileTime(data), gdataTime = FileTime(gdata);
  // The time of walk's cache entry later shows whether walk was processed again.
  const int64_t walkCache = FileTime(p.Dir.File("game-cache/walk.rec"));
  // Waits so that any rewrite would get a later time than the one recorded.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));

  ASSERT_TRUE(p.Build(error)) << error;  // nothing changed: nothing written
  EXPECT_EQ(FileTime(data), dataTime);
  EXPECT_EQ(FileTime(gdata), gdataTime);

  const auto before = p.Archive("data.vda");
  std::string sun = Sun;
  // Changing only sun's colour must change data.vda. It must leave walk's cache entry untouched,
  // and gdata.vda too, since that archive holds neither picture.
  sun.replace(sun.find("#f2c14e"), 7, "#d94b3a");
  Write(p.Dir.File("content/art/sun.svg"), sun);
  ASSERT_TRUE(p.Build(error)) << error;
  EXPECT_NE(p.Archive("data.vda"), before);
  EXPECT_EQ(FileTime(p.Dir.File("game-cache/walk.rec")), walkCache);  // the other picture was not redrawn
  EXPECT_EQ(FileTime(gdata), gdataTime);
}

TEST(Build, ThePromotionPageInEveryLanguageOfTheCatalogues) {
  TProject p;
  Write(p.Dir.File("content/promo/config.ini"), "1\r\nwdata\\bg.png\r\nwdata\\about.html\r\nwdata\\plain.png\r\n");
  Write(p.Dir.File("content/promo/about.html"), "<p>Об игре</p>");
  Write(p.Dir.File("content/promo/en/about.html"), "<p>About</p>");
  const std::string words = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='10'>"
                            "<text x='2' y='8' font-size='8'>Спасибо</text><text x='2' y='8'>Пока</text></svg>";
  Write(p.Dir.File("content/promo/bg.svg"), words);
  Write(p.Dir.File("content/promo/plain.svg"), Sun);  // no words: the same picture in every language
  // English, and a partial translation that has one of the two lines.
  Write(p.Dir.File("game/Locale/en.mo"),
        pd::test::MoBytes({{"Спасибо", "Thanks"}, {"Пока", "Bye"}, {"Об игре", "About"}}, "en"));
  // xx translates only one of the two words in bg.svg and has no about.html. It still gets its own
  // bg picture, but its config keeps about.html at the source.
  Write(p.Dir.File("game/Locale/xx.mo"), pd::test::MoBytes({{"Спасибо", "Xanks"}}, "xx"));
  Write(p.Dir.File("game/Locale/ru.mo"), pd::test::MoBytes({{"Спасибо", "Спасибо"}}, "ru"));
  std::string error;
  ASSERT_TRUE(p.Build(error)) << error;
  auto text = [&](const std::string& name) {
    const auto bytes = pd::test::ReadFile(p.Dir.File("game/wdata/" + name));
    return std::string(bytes.begin(), bytes.end());
  };
  EXPECT_EQ(text("en/config.ini"), "1\r\nwdata\\en\\bg.png\r\nwdata\\en\\about.html\r\nwdata\\plain.png\r\n");
  EXPECT_EQ(text("xx/config.ini"), "1\r\nwdata\\xx\\bg.png\r\nwdata\\about.html\r\nwdata\\plain.png\r\n");
  EXPECT_EQ(text("en/about.html"), "<p>About</p>");
  EXPECT_FALSE(fs::exists(p.Dir.File("game/wdata/ru"))) << "Russian is the source's page";
  EXPECT_FALSE(fs::exists(p.Dir.File("game/wdata/en/plain.png")));
  // The translated pictures differ from the source's and from each other.
  const auto source = pd::test::ReadFile(p.Dir.File("game/wdata/bg.png"));
  // Each language's bg.png is rendered from the same svg with its own translations.
  const auto en = pd::test::ReadFile(p.Dir.File("game/wdata/en/bg.png"));
  const auto xx = pd::test::ReadFile(p.Dir.File("game/wdata/xx/bg.png"));
  EXPECT_FALSE(en.empty());
  EXPECT_NE(en, source);
  EXPECT_NE(xx, en);
  // No intermediate .svg.tmp file may remain in the output.
  EXPECT_FALSE(fs::exists(p.Dir.File("game/wdata/en/bg.svg.tmp")));
}

// Describes one broken project. Break edits the fresh TProject before building, Where is the file
// and line the message must contain, and Says is a phrase from that message.
struct TBadSource {
  const char* Name;
  std::function<void(const TProject&)> Break;
  const char* Where;  // "file:line:" the message must name
  const char* Says;
};

// The positions follow the sources above. Sun is the manifest's fourth line and the small font its
// second, and an appended line becomes the eighth after the seven existing ones. The unclosed
// circle is only noticed at the closing svg on the third line. The empty raw file case names the
// file alone.
TEST(Build, BadSourcesNameFileAndLine) {
  const TBadSource cases[] = {
      {"broken svg",
       [](const TProject& p) { Write(p.Dir.File("content/art/sun.svg"), "<svg width='10' height='10'>\n<circle r='3'\n</svg>\n"); },
       "art/sun.svg:3: ", "malformed attribute in <circle>"},
      {"frame gap",
       [](const TProject& p) {
         std::string w = Walk;
         w.replace(w.find("frame-2"), 7, "frame-3");
         Write(p.Dir.File("content/art/walk.svg"), w);
       },
       "art/walk.svg:5: ", "without gaps"},
      {"missing picture", [](const TProject& p) { fs::remove(p.Dir.File("content/art/sun.svg")); },
       "manifest.txt:4: ", "no picture art/sun.svg"},
      {"unknown record source",
       [](const TProject& p) { Write(p.Dir.File("content/manifest.txt"), std::string(Manifest) + "sound boom\n"); },
       "manifest.txt:8: ", "unknown record source"},
      {"bad font size",
       [](const TProject& p) {
         std::string m = Manifest;
         m.replace(m.find(" 12\n"), 4, " 1x\n");
         Write(p.Dir.File("content/manifest.txt"), m);
       },
       "manifest.txt:2: ", "size must be"},
      {"missing font file",
       [](const TProject& p) {
         std::string m = Manifest;
         m.replace(m.find("DejaVuSans.ttf"), 14, "Missing.ttf");
         Write(p.Dir.File("content/manifest.txt"), m);
       },
       "manifest.txt:2: ", "no TrueType file Missing.ttf"},
      {"unknown font setting",
       [](const TProject& p) { Write(p.Dir.File("content/manifest.txt"), std::string(Manifest) + "font f DejaVuSans.ttf 9 italic\n"); },
       "manifest.txt:8: ", "unknown setting"},
      {"empty raw file", [](const TProject& p) { Write(p.Dir.File("content/particles/puff.bin"), ""); },
       "particles/puff.bin", "empty"},
  };
  // Every case gets a new project, so one case's damage never reaches the next.
  for (const TBadSource& c : cases) {
    TProject p;
    c.Break(p);
    std::string error;
    EXPECT_FALSE(p.Build(error)) << c.Name;
    EXPECT_NE(error.find(c.Where), std::string::npos) << c.Name << ": " << error;
    EXPECT_NE(error.find(c.Says), std::string::npos) << c.Name << ": " << error;
  }
}

}  // namespace
}  // namespace pdc
