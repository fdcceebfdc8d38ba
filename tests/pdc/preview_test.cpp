// The inspector draws records through the game's canvas calls on the CPU.
#include "pdc/preview/preview.h"

#include <gtest/gtest.h>

#include "data/archive_bytes.h"
#include "data/font_payload.h"
#include "data/image_payload.h"
#include "pdc/archive/archive_writer.h"
#include "platform/png_io.h"

namespace pdc {
namespace {

using pd::test::TTempDir;

// An archive with a two-pattern image (red, blue) and a font whose only letter, X, is a solid
// 8x10 cell.
std::string MakeArchive(const TTempDir& dir) {
  pd::TImagePixels sheet;
  sheet.PatternWidth = 8;
  sheet.PatternHeight = 8;
  sheet.PatternCount = 2;
  sheet.Columns = 2;
  pd::ImageSheetSize(sheet);
  sheet.Argb.resize(128);
  for (size_t i = 0; i < 128; ++i) sheet.Argb[i] = (i % 16) < 8 ? 0xFFFF0000u : 0xFF0000FFu;
  pd::TFontBake font;
  font.CellHeight = 10;
  font.AtlasWidth = 8;
  font.AtlasHeight = 10;
  font.Alpha.assign(80, 255);
  font.Glyphs['X'] = {0, 0, 8, 0, 8};
  std::vector<uint8_t> image, fontBytes;
  EXPECT_TRUE(pd::EncodeImagePayload(sheet, image));
  EXPECT_TRUE(pd::EncodeFontPayload(font, fontBytes));
  TArchiveWriter writer;
  std::string error;
  for (auto [name, kind, bytes] : {std::tuple{"tiles", 1, image}, {"big", 3, fontBytes}, {"x.pss", 2, image}}) {
    TPackedRecord r;
    EXPECT_TRUE(PackRecord(name, kind, bytes, r, error));
    writer.Add(std::move(r));
  }
  EXPECT_TRUE(writer.Write(dir.File("a.vda"), error));
  return dir.File("a.vda");
}

uint32_t Pixel(const std::vector<uint32_t>& p, int w, int x, int y) { return p[size_t(y) * size_t(w) + size_t(x)]; }

TEST(Preview, ImageShowsEveryPatternZoomed) {
  TTempDir dir;
  const std::string archive = MakeArchive(dir);
  std::string error;
  ASSERT_TRUE(PreviewRecord(archive, "TILES", dir.File("tiles.png"), {}, error)) << error;
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(pd::ReadPng(dir.File("tiles.png"), w, h, pixels));
  // 8-pixel patterns are shown four times bigger, 8 pixels apart.
  EXPECT_EQ(w, 8 + 2 * (32 + 8));
  EXPECT_EQ(h, 8 + 32 + 8);
  EXPECT_EQ(Pixel(pixels, w, 8 + 16, 8 + 16), 0xFFFF0000u);
  EXPECT_EQ(Pixel(pixels, w, 8 + 40 + 16, 8 + 16), 0xFF0000FFu);
}

TEST(Preview, FontLettersCarryTheGradient) {
  TTempDir dir;
  const std::string archive = MakeArchive(dir);
  TPreviewOptions options;
  options.Top = 0xFFFF0000u;
  options.Bottom = 0xFF0000FFu;
  std::string error;
  ASSERT_TRUE(PreviewRecord(archive, "big", dir.File("big.png"), options, error)) << error;
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(pd::ReadPng(dir.File("big.png"), w, h, pixels));
  // The first line's X sits at (16, 8): red at the top of its cell, blue at the bottom.
  const uint32_t top = Pixel(pixels, w, 20, 8), bottom = Pixel(pixels, w, 20, 17);
  EXPECT_GT((top >> 16) & 0xFF, 200u);
  EXPECT_LT(top & 0xFF, 50u);
  EXPECT_GT(bottom & 0xFF, 200u);
  EXPECT_LT((bottom >> 16) & 0xFF, 50u);
}

TEST(Preview, ExplainsWhatItCannotShow) {
  TTempDir dir;
  const std::string archive = MakeArchive(dir);
  std::string error;
  EXPECT_FALSE(PreviewRecord(archive, "x.pss", dir.File("x.png"), {}, error));
  EXPECT_NE(error.find("use extract"), std::string::npos);
  EXPECT_FALSE(PreviewRecord(archive, "none", dir.File("x.png"), {}, error));
  EXPECT_FALSE(PreviewRecord(dir.File("missing.vda"), "tiles", dir.File("x.png"), {}, error));
}

}  // namespace
}  // namespace pdc
