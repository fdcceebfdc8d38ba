/*
 * Checks ParseManifest and StoreIndex on manifest text written inline. The first test parses two
 * archives with a comment, trailing comments, a blank line and indented records, then checks game
 * paths, producers, arguments and source line numbers, and asks StoreIndex for images and fonts by
 * name. The second feeds one bad manifest per case and expects each error to carry the file name,
 * the line and a telling phrase.
 */
#include "pdc/manifest.h"

#include <gtest/gtest.h>

#include "data/asdb.h"
#include "pdc/archive/archive_step.h"

namespace pdc {
namespace {

TEST(Manifest, ParsesArchivesAndRecordsInOrder) {
  TManifest m;
  std::string error;
  ASSERT_TRUE(ParseManifest("# comment\n"
                            "archive Data\\data.vda\n"
                            "  font tfont DejaVuSans.ttf 18 bold   # trailing comment\n"
                            "  image bg\n"
                            "\n"
                            "  raw fire.pss 2 particles/fire.bin\n"
                            "archive data\\GDATA.vda\n"
                            "  image button\n"
                            "  font guifont DejaVuSans.ttf 14\n",
                            "manifest.txt", m, error))
      << error;
  ASSERT_EQ(m.Archives.size(), 2u);
  EXPECT_EQ(m.Archives[0].GamePath, "Data\\data.vda");
  EXPECT_EQ(m.Archives[1].GamePath, "Data\\gdata.vda");  // spelled the game's way
  ASSERT_EQ(m.Archives[0].Records.size(), 3u);
  EXPECT_EQ(m.Archives[0].Records[0].Producer, "font");
  EXPECT_EQ(m.Archives[0].Records[0].Args, (std::vector<std::string>{"DejaVuSans.ttf", "18", "bold"}));
  EXPECT_EQ(m.Archives[0].Records[0].Line, 3);
  EXPECT_EQ(m.Archives[0].Records[2].Line, 6);

  // Store indices: images and fonts counted across archives in the order the game loads them.
  EXPECT_EQ(StoreIndex(m, pd::RecordKindImage, "bg"), 0);
  // The lookup ignores case, and "button" in the second archive gets 1 because "bg" in the first
  // took 0.
  EXPECT_EQ(StoreIndex(m, pd::RecordKindImage, "BUTTON"), 1);
  EXPECT_EQ(StoreIndex(m, pd::RecordKindFont, "guifont"), 1);
  // Indices are kept per kind: "bg" exists only as an image, so a font lookup finds nothing.
  EXPECT_EQ(StoreIndex(m, pd::RecordKindFont, "bg"), -1);
  // A raw record gets no image index.
  EXPECT_EQ(StoreIndex(m, pd::RecordKindImage, "fire.pss"), -1);
}

struct TBadManifest {
  const char* Text;
  int Line;
  const char* Says;
};

TEST(Manifest, ErrorsNameTheLine) {
  const TBadManifest cases[] = {
      {"image bg\n", 1, "before the first \"archive\""},
      {"archive Data\\other.vda\n", 1, "not one the game reads"},
      {"archive Data\\gdata.vda\narchive Data\\data.vda\n", 2, "out of order"},
      {"archive Data\\data.vda\narchive Data\\data.vda\n", 2, "out of order"},
      {"archive Data\\data.vda\n\nimage\n", 3, "expected: image NAME"},
      {"archive Data\\data.vda\nimage bg\nimage BG\n", 3, "already used"},
      {"archive Data\\data.vda\nimage b/g\n", 2, "may use only"},
      {"archive\n", 1, "expected: archive GAMEPATH"},
  };
  for (const TBadManifest& c : cases) {
    TManifest m;
    std::string error;
    EXPECT_FALSE(ParseManifest(c.Text, "content/manifest.txt", m, error)) << c.Text;
    // Every message starts with "path:line: ".
    EXPECT_NE(error.find("content/manifest.txt:" + std::to_string(c.Line) + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.Says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace pdc
