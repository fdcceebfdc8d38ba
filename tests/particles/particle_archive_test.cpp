// Effects loaded from a real record archive.
#include <gtest/gtest.h>

#include "data/archive_bytes.h"
#include "particles/particle_manager.h"
#include "particle_test_util.h"

namespace pd {
namespace {

// Encodes the record into its fixed-size block and copies the bytes for the archive writer.
std::vector<uint8_t> Block(const TParticleRecord& r) {
  const TParticleBlock b = EncodeParticleRecord(r);
  return std::vector<uint8_t>(b.begin(), b.end());
}

TEST(ParticleArchive, LoadsEveryPssRecordWhateverItsKindAndSurvivesBadOnes) {
  test::TTempDir dir;
  TParticleRecord fire = test::StillRecord();
  fire.EmitRate = 77;
  test::TTestRecord damaged("broken.pss", 0, Block(fire));
  damaged.PackedOverride = {1, 2, 3, 4};  // fails to inflate: an all-zero template
  test::WriteFile(dir.File("data.vda"),
                  test::MakeArchive({{"particles", 1, test::Bytes("not a particle")},
                                     {"e6_fire_l.pss", 0, Block(fire)},
                                     {"odd_kind.pss", 1, Block(fire)},
                                     damaged,
                                     {"readme.PSS", 0, Block(fire)}}));
  TASDb archive(dir.File("data.vda"), opReadOnly);
  TXParticleManager manager;
  EXPECT_EQ(manager.LoadFromArchive(archive), 3);
  EXPECT_EQ(manager.TemplateNames, (std::vector<std::string>{"e6_fire_l.pss", "odd_kind.pss", "broken.pss"}));
  EXPECT_EQ(manager.Templates[0].EmitRate, 77);
  EXPECT_EQ(manager.Templates[1].EmitRate, 77);
  EXPECT_EQ(manager.Templates[2], TParticleRecord{});
  EXPECT_TRUE(manager.Spawn("E6_Fire_L.pss", {10, 10}));

  TASDb missing(dir.File("nothing.vda"), opReadOnly);
  EXPECT_EQ(manager.LoadFromArchive(missing), 0);
}

}  // namespace
}  // namespace pd
