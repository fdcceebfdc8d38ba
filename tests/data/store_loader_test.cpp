/*
 * Writes small archives with test::MakeArchive, opens them as TASDb, and checks how LoadImages,
 * DeferImages and LoadFonts fill the stores. Records of kind 1 become images and kind 3 become
 * fonts; each is decoded, given a texture and stored in table order. TLimitedDevice counts texture
 * creations down to force a device failure, and TStores ties both stores to that one device. The
 * failure cases pin that a load stops at the first bad record and keeps what came before it.
 */
#include "data/store_loader.h"

#include <gtest/gtest.h>

#include "data/archive_bytes.h"
#include "data/font_payload.h"
#include "data/image_payload.h"
#include "platform/game_error.h"
#include "platform/recording_canvas.h"

namespace pd {
namespace {

using test::TTempDir;
using test::TTestRecord;

// Columns stop at four, so eight 32×32 patterns make a 128×64 sheet, as the first loader test
// asserts.
std::vector<uint8_t> ImageBytes(int pw, int ph, int count) {
  TImagePixels s;
  s.PatternWidth = pw;
  s.PatternHeight = ph;
  s.PatternCount = count;
  s.Columns = std::min(count, 4);
  ImageSheetSize(s);
  s.Argb.assign(size_t(s.Width) * size_t(s.Height), 0xFF8FD3FFu);
  std::vector<uint8_t> bytes;
  EncodeImagePayload(s, bytes);
  return bytes;
}

// Every atlas pixel is fully covered. A to Z sit at X 0..25, each 2 wide with advance 3, so Z ends
// at 27, inside the 64-pixel atlas.
std::vector<uint8_t> FontBytes(int cell) {
  TFontBake f;
  f.CellHeight = cell;
  f.AtlasWidth = 64;
  f.AtlasHeight = cell;
  f.Alpha.assign(size_t(64 * cell), 255);
  for (int c = 'A'; c <= 'Z'; ++c) f.Glyphs[size_t(c)] = {int16_t(c - 'A'), 0, 2, 0, 3};
  std::vector<uint8_t> bytes;
  EncodeFontPayload(f, bytes);
  return bytes;
}

// A device that refuses textures after a number of them, as a GPU out of memory would.
class TLimitedDevice : public TNullRenderDevice {
 public:
  // Counts the textures still allowed. The post-decrement lets exactly Left creations through, so
  // with 1 the first succeeds and the second returns 0, the failure value.
  int Left = 1000;
  TTextureId CreateTexture(int w, int h, const uint32_t* argb) override {
    return Left-- > 0 ? TNullRenderDevice::CreateTexture(w, h, argb) : 0;
  }
};

// Device is declared first, so it is built before the stores take its address and destroyed after
// them.
struct TStores {
  TLimitedDevice Device;
  TImageStore Images{&Device};
  TFontStore Fonts{&Device};
};

TEST(StoreLoader, LoadsEveryImageAndFontInTableOrder) {
  TTempDir dir;
  test::WriteFile(dir.File("a.vda"),
                  test::MakeArchive({{"tfont", 3, FontBytes(12)},
                                     {"particles", 1, ImageBytes(32, 32, 8)},
                                     {"life_change.pss", 2, std::vector<uint8_t>(136, 7)},
                                     {"bg", 1, ImageBytes(80, 60, 1)},
                                     {"menufont", 3, FontBytes(20)}}));
  TASDb archive(dir.File("a.vda"), opReadOnly);
  TStores s;
  ASSERT_TRUE(LoadImages(archive, s.Images));
  ASSERT_TRUE(LoadFonts(archive, s.Fonts));

  // Only the two kind-1 records are images; the kind-3 fonts and the kind-2 record are skipped.
  ASSERT_EQ(s.Images.Count(), 2);
  EXPECT_EQ(s.Images.At(0)->Name, "particles");
  EXPECT_EQ(s.Images.At(1)->Name, "bg");
  // An index past the end gives nullptr rather than throwing.
  EXPECT_EQ(s.Images.At(2), nullptr);
  // Name lookups ignore case here, as IndexOf("Bg") does below. A missing name throws from Get but
  // gives nullptr from Find.
  const TImage& particles = s.Images.Get("PARTICLES");
  EXPECT_EQ(particles.PatternWidth, 32);
  EXPECT_EQ(particles.PatternHeight, 32);
  EXPECT_EQ(particles.PatternCount, 8);
  EXPECT_EQ(particles.Columns, 4);
  EXPECT_EQ(particles.TextureWidth, 128);
  EXPECT_EQ(particles.TextureHeight, 64);
  EXPECT_NE(particles.Texture, 0u);
  EXPECT_EQ(s.Images.IndexOf("Bg"), 1);
  EXPECT_THROW(s.Images.Get("logo"), TGameError);

  ASSERT_EQ(s.Fonts.Count(), 2);
  EXPECT_EQ(s.Fonts.At(0)->Name, "tfont");
  EXPECT_EQ(s.Fonts.Get("MenuFont").CellHeight, 20);
  EXPECT_EQ(s.Fonts.Get("menufont").Atlas.Name, "menufont");
  EXPECT_NE(s.Fonts.At(1)->Atlas.Texture, 0u);
  // The font store holds only kind-3 records, so an image's name is not found.
  EXPECT_EQ(s.Fonts.Find("particles"), nullptr);
}

TEST(StoreLoader, AnArchiveWithoutTheKindLoadsNothingAndSucceeds) {
  TTempDir dir;
  test::WriteFile(dir.File("a.vda"), test::MakeArchive({{"x.pss", 2, std::vector<uint8_t>(136, 1)}}));
  TASDb archive(dir.File("a.vda"), opReadOnly);
  TStores s;
  EXPECT_TRUE(LoadImages(archive, s.Images));
  EXPECT_TRUE(LoadFonts(archive, s.Fonts));
  EXPECT_EQ(s.Images.Count() + s.Fonts.Count(), 0);
}

TEST(StoreLoader, TheFreshlyCreatedArchiveLoadsNothing) {
  TTempDir dir;
  // Opening a missing path with opUpdate leaves a 12-byte archive whose table is empty.
  TASDb archive(dir.File("data1.vda"), opUpdate);
  TStores s;
  EXPECT_TRUE(LoadImages(archive, s.Images));
  EXPECT_TRUE(LoadFonts(archive, s.Fonts));
  EXPECT_EQ(test::ReadFile(dir.File("data1.vda")).size(), 12u);
}

struct TFailureCase {
  const char* Name;
  std::vector<TTestRecord> Records;
  int TexturesAllowed;
  int ImagesLoaded;  // before the failure stopped the loop
  friend void PrintTo(const TFailureCase& c, std::ostream* os) { *os << c.Name; }
};

class StoreLoaderFailure : public ::testing::TestWithParam<TFailureCase> {};

// Images before the failing record stay in the store, and records after it are never read.
TEST_P(StoreLoaderFailure, StopsAtTheFirstFailingRecord) {
  const TFailureCase& c = GetParam();
  TTempDir dir;
  test::WriteFile(dir.File("a.vda"), test::MakeArchive(c.Records));
  TASDb archive(dir.File("a.vda"), opReadOnly);
  TStores s;
  s.Device.Left = c.TexturesAllowed;
  EXPECT_FALSE(LoadImages(archive, s.Images));
  EXPECT_EQ(s.Images.Count(), c.ImagesLoaded);
}

// In the first case a loads and c is never reached. A zero-size first record fails before anything
// loads. With one texture allowed, b's texture is refused after a has loaded.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreLoaderFailure,
    ::testing::Values(
        TFailureCase{"not_an_image_payload",
                     {{"a", 1, ImageBytes(4, 4, 1)}, {"b", 1, test::Bytes("not pixels")}, {"c", 1, ImageBytes(4, 4, 1)}},
                     100, 1},
        TFailureCase{"record_of_size_0", {{"a", 1, {}}, {"b", 1, ImageBytes(4, 4, 1)}}, 100, 0},
        TFailureCase{"texture_refused", {{"a", 1, ImageBytes(4, 4, 1)}, {"b", 1, ImageBytes(4, 4, 1)}}, 1, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(StoreLoader, FontFailureStopsTheFontLoad) {
  TTempDir dir;
  // Record b is kind 3 but holds image bytes, so its font decode fails after a has loaded.
  test::WriteFile(dir.File("a.vda"), test::MakeArchive({{"a", 3, FontBytes(10)}, {"b", 3, ImageBytes(4, 4, 1)}}));
  TASDb archive(dir.File("a.vda"), opReadOnly);
  TStores s;
  EXPECT_FALSE(LoadFonts(archive, s.Fonts));
  EXPECT_EQ(s.Fonts.Count(), 1);
}

// The fonts and pictures read ahead on the prefetch's thread load as a plain read would, and only
// from the version of the file whose table the archive has read.
TEST(StoreLoader, PrefetchedFontsAndPicturesLoadAsReadHereAndOnlyFromTheSameFileVersion) {
  TTempDir dir;
  const std::string good = dir.File("good.vda"), bad = dir.File("bad.vda"), replaced = dir.File("replaced.vda");
  test::WriteFile(good, test::MakeArchive({{"tfont", 3, FontBytes(12)}, {"logo", 1, ImageBytes(40, 30, 1)},
                                           {"menufont", 3, FontBytes(20)}}));
  test::WriteFile(bad, test::MakeArchive({{"a", 3, FontBytes(10)}, {"b", 3, ImageBytes(4, 4, 1)}}));
  test::WriteFile(replaced, test::MakeArchive({{"tfont", 3, FontBytes(12)}, {"logo", 1, ImageBytes(40, 30, 1)}}));
  // Prefetches four files, one of which does not exist, and the image names LOGO and cursor;
  // cursor is present in none of them.
  TArchivePrefetch prefetch({good, bad, replaced, dir.File("missing.vda")}, {"LOGO", "cursor"});
  // Finish is called before replaced is rewritten, so whatever was read ahead for that path comes
  // from its older version.
  prefetch.Finish();
  test::WriteFile(replaced, test::MakeArchive({{"tfont", 3, FontBytes(16)}, {"extra", 3, FontBytes(8)},
                                               {"logo", 1, ImageBytes(20, 10, 2)}}));

  auto load = [](const std::string& file, TArchivePrefetch* from, TStores& s, std::string& why) {
    auto archive = std::make_unique<TASDb>(file, opReadOnly);
    // The && skips the font load once the images fail, so both paths stop at the same point and
    // report the same reason.
    const bool loaded = DeferImages(*archive, s.Images, &why, from) && LoadFonts(*archive, s.Fonts, &why, from);
    if (s.Images.IndexOf("logo") >= 0) s.Images.Find("logo");  // read while the archive lives
    return loaded;
  };
  for (const std::string& file : {good, bad, replaced, dir.File("missing.vda")}) {
    TStores plain, ahead;
    std::string plainWhy, aheadWhy;
    // The two loads fill separate stores, so the unspecified order in which == evaluates its
    // operands does not matter.
    EXPECT_EQ(load(file, &prefetch, ahead, aheadWhy), load(file, nullptr, plain, plainWhy)) << file;
    EXPECT_EQ(aheadWhy, plainWhy) << file;
    ASSERT_EQ(ahead.Fonts.Count(), plain.Fonts.Count()) << file;
    for (int i = 0; i < plain.Fonts.Count(); ++i) {
      EXPECT_EQ(ahead.Fonts.At(i)->Name, plain.Fonts.At(i)->Name);
      EXPECT_EQ(ahead.Fonts.At(i)->CellHeight, plain.Fonts.At(i)->CellHeight);
    }
    ASSERT_EQ(ahead.Images.Count(), plain.Images.Count()) << file;
    for (int i = 0; i < plain.Images.Count(); ++i) {
      EXPECT_EQ(ahead.Images.At(i)->PatternWidth, plain.Images.At(i)->PatternWidth) << file;
      EXPECT_EQ(ahead.Images.At(i)->PatternCount, plain.Images.At(i)->PatternCount) << file;
      EXPECT_NE(ahead.Images.At(i)->Texture, 0u) << file;
    }
  }
  TStores s;
  std::string why;
  // The new version has cell height 16, a second font, and a logo with 20-wide patterns. The
  // version read ahead had cell height 12, one font and a 40-wide logo.
  ASSERT_TRUE(load(replaced, &prefetch, s, why)) << why;
  EXPECT_EQ(s.Fonts.Get("tfont").CellHeight, 16);  // the new version, not the one read ahead
  EXPECT_EQ(s.Fonts.Count(), 2);
  EXPECT_EQ(s.Images.Get("logo").PatternWidth, 20);
}

TEST(StoreLoader, MissingArchiveOrDeviceFails) {
  TTempDir dir;
  TASDb missing(dir.File("none.vda"), opReadOnly);
  TStores s;
  EXPECT_FALSE(LoadImages(missing, s.Images));
  EXPECT_FALSE(LoadFonts(missing, s.Fonts));
  test::WriteFile(dir.File("a.vda"), test::MakeArchive({{"a", 1, ImageBytes(4, 4, 1)}}));
  TASDb archive(dir.File("a.vda"), opReadOnly);
  // A store built without a device cannot create textures, so loading into it fails.
  TImageStore noDevice;
  EXPECT_FALSE(LoadImages(archive, noDevice));
}

}  // namespace
}  // namespace pd
