/*
 * Bakes TrueType faces from the system font folder into glyph atlases indexed by Windows-1251
 * byte. The tests check the byte-to-code-point mapping, glyph placement and ink, the effect of
 * bold and outline, refusals, and that baking is repeatable. Each test bakes into its own
 * TFontBake.
 */
#include "pdc/fonts/font_baker.h"

#include <gtest/gtest.h>

#include <array>

#include "pdc/fonts/font_records.h"

namespace pdc {
namespace {

// Builds a request for a file in SystemFontDir. An outline of 2 widens each glyph by 4 pixels, as
// shown below.
TFontRequest Face(const char* file, int size, bool bold = false, int outline = 0) {
  return {std::string(SystemFontDir) + "/" + file, size, bold, outline};
}

TEST(Cp1251CodePoint, LettersControlsAndTheUnusedByte) {
  EXPECT_EQ(Cp1251CodePoint('A'), 0x41u);
  EXPECT_EQ(Cp1251CodePoint(0xC0), 0x410u);  // А
  EXPECT_EQ(Cp1251CodePoint(0xFF), 0x44Fu);  // я
  EXPECT_EQ(Cp1251CodePoint(0xA8), 0x401u);  // Ё
  EXPECT_EQ(Cp1251CodePoint(0xB9), 0x2116u);  // №
  // 0x98 has no character in Windows-1251, and the control bytes 0x0A and 0x7F map to 0 as well.
  EXPECT_EQ(Cp1251CodePoint(0x98), 0u);
  EXPECT_EQ(Cp1251CodePoint(0x0A), 0u);
  EXPECT_EQ(Cp1251CodePoint(0x7F), 0u);
}

TEST(FontBaker, BakesLatinAndCyrillicIntoTheAtlas) {
  pd::TFontBake f;
  std::string error;
  ASSERT_TRUE(BakeFont(Face("DejaVuSans.ttf", 16), f, error)) << error;
  EXPECT_GE(f.CellHeight, 16);
  EXPECT_FALSE(f.HasGrey);
  EXPECT_EQ(f.Style, 0);
  // Mixes ASCII with Cyrillic letters and the euro sign at 0x88, so the glyphs must come from the
  // code page rather than from the raw byte value.
  for (int code : {int('A'), int('g'), int('0'), 0xC6 /* Ж */, 0xE9 /* й */, 0xA8 /* Ё */, 0x88 /* € */}) {
    const pd::TGlyph& g = f.Glyphs[size_t(code)];
    EXPECT_GT(g.Width, 0) << code;
    EXPECT_GT(g.Advance, 0) << code;
    EXPECT_LE(g.X + g.Width, f.AtlasWidth) << code;
    EXPECT_LE(g.Y + f.CellHeight, f.AtlasHeight) << code;
    int ink = 0;
    for (int y = 0; y < f.CellHeight; ++y)
      for (int x = 0; x < g.Width; ++x) ink += f.Alpha[size_t(g.Y + y) * size_t(f.AtlasWidth) + size_t(g.X + x)];
    // Requires at least four fully opaque pixels' worth of coverage inside the glyph's cell.
    EXPECT_GT(ink, 255 * 4) << code;
  }
  EXPECT_EQ(f.Glyphs[' '].Width, 0);
  EXPECT_GT(f.Glyphs[' '].Advance, 0);
  // Unmapped bytes keep zero width and zero advance, so they take no space in text.
  for (int code : {0, 9, 0x98}) {
    EXPECT_EQ(f.Glyphs[size_t(code)].Width, 0) << code;
    EXPECT_EQ(f.Glyphs[size_t(code)].Advance, 0) << code;
  }
  EXPECT_GT(f.Glyphs['W'].Advance, f.Glyphs['i'].Advance);
}

TEST(FontBaker, BoldAndOutline) {
  pd::TFontBake plain, bold, outlined;
  std::string error;
  ASSERT_TRUE(BakeFont(Face("DejaVuSans.ttf", 20), plain, error));
  ASSERT_TRUE(BakeFont(Face("DejaVuSans.ttf", 20, true), bold, error));
  ASSERT_TRUE(BakeFont(Face("DejaVuSans.ttf", 20, false, 2), outlined, error));
  // Returns the total alpha, the count of opaque pixels that are black in Grey (outline), and the
  // count of opaque pixels at grey 250 or more (letter). The last two stay 0 for bakes without
  // Grey.
  auto ink = [](const pd::TFontBake& f, int code) {
    const pd::TGlyph& g = f.Glyphs[size_t(code)];
    int sum = 0, solidOutline = 0, solidLetter = 0;
    for (int y = 0; y < f.CellHeight; ++y)
      for (int x = 0; x < g.Width; ++x) {
        const size_t i = size_t(g.Y + y) * size_t(f.AtlasWidth) + size_t(g.X + x);
        sum += f.Alpha[i];
        if (!f.HasGrey || f.Alpha[i] != 255) continue;
        if (f.Grey[i] == 0) ++solidOutline;
        if (f.Grey[i] >= 250) ++solidLetter;
      }
    return std::array<int, 3>{sum, solidOutline, solidLetter};
  };
  EXPECT_EQ(bold.Style, 1);
  EXPECT_GT(ink(bold, 'H')[0], ink(plain, 'H')[0] * 11 / 10);  // a regular face emboldened
  EXPECT_TRUE(outlined.HasGrey);
  // An outline of 2 adds 2 px on each side, so cell height and glyph width grow by 4 and the
  // advance by 2.
  EXPECT_EQ(outlined.CellHeight, plain.CellHeight + 4);
  EXPECT_EQ(outlined.Glyphs['H'].Width, plain.Glyphs['H'].Width + 4);
  EXPECT_EQ(outlined.Glyphs['H'].Advance, plain.Glyphs['H'].Advance + 2);
  // Around the white letter runs an opaque dark outline.
  const auto h = ink(outlined, 'H');
  EXPECT_GT(h[0], ink(plain, 'H')[0] * 2);
  EXPECT_GT(h[1], 20);
  EXPECT_GT(h[2], 20);
}

TEST(FontBaker, RefusesWhatItCannotBake) {
  pd::TFontBake f;
  std::string error;
  EXPECT_FALSE(BakeFont(Face("NoSuchFont.ttf", 16), f, error));
  EXPECT_NE(error.find("NoSuchFont.ttf"), std::string::npos);
  // Size 2 and outline 9 are both refused. Only the first refusal's message is inspected.
  EXPECT_FALSE(BakeFont(Face("DejaVuSans.ttf", 2), f, error));
  EXPECT_FALSE(BakeFont(Face("DejaVuSans.ttf", 16, false, 9), f, error));
}

TEST(FontBaker, SameSpecSameBake) {
  pd::TFontBake a, b;
  std::string error;
  ASSERT_TRUE(BakeFont(Face("DejaVuSans-Bold.ttf", 24, true, 1), a, error));
  ASSERT_TRUE(BakeFont(Face("DejaVuSans-Bold.ttf", 24, true, 1), b, error));
  // Identical requests must give atlases that are identical byte for byte.
  EXPECT_EQ(a.Alpha, b.Alpha);
  EXPECT_EQ(a.Grey, b.Grey);
}

}  // namespace
}  // namespace pdc
