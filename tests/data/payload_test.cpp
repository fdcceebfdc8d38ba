/*
 * Checks the image and font payload encoders against their decoders. Round trips must give back
 * every geometry field and pixel. Each damaged field, cut byte or extra byte must make decoding
 * fail. Sheet and SmallFont build the inputs, and the damage tables poke fixed offsets, so they
 * follow the encoders' byte layout.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/font_payload.h"
#include "data/image_payload.h"

namespace pd {
namespace {

TImagePixels Sheet(int pw, int ph, int count, int columns) {
  TImagePixels s;
  s.PatternWidth = pw;
  s.PatternHeight = ph;
  s.PatternCount = count;
  s.Columns = columns;
  // ImageSheetSize derives Width and Height from the pattern geometry, so it must run before Argb
  // is sized.
  EXPECT_TRUE(ImageSheetSize(s));
  s.Argb.resize(size_t(s.Width) * size_t(s.Height));
  // Gradients, flat runs and noise, so that every row filter gets chosen somewhere.
  uint32_t seed = 12345;
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x) {
      // The fixed seed makes the noise identical on every run.
      seed = seed * 1103515245u + 12345u;
      uint32_t c = y < s.Height / 3 ? 0xFF000000u | uint32_t(x * 7) << 16 | uint32_t(y * 3)
                   : y < 2 * s.Height / 3 ? 0x80336699u
                                          : seed;
      s.Argb[size_t(y) * size_t(s.Width) + size_t(x)] = c;
    }
  return s;
}

TEST(ImagePayload, RoundTrip) {
  // Covers one full row of eight patterns, odd sizes with a short last row, the 1×1 minimum, and
  // one wide single pattern.
  for (auto [pw, ph, count, columns] : {std::array{32, 32, 8, 8}, {13, 7, 5, 2}, {1, 1, 1, 1}, {800, 60, 1, 1}}) {
    TImagePixels in = Sheet(pw, ph, count, columns), out;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodeImagePayload(in, bytes));
    ASSERT_TRUE(DecodeImagePayload(bytes.data(), bytes.size(), out));
    EXPECT_EQ(out.PatternWidth, pw);
    EXPECT_EQ(out.PatternHeight, ph);
    EXPECT_EQ(out.PatternCount, count);
    EXPECT_EQ(out.Columns, columns);
    EXPECT_EQ(out.Width, in.Width);
    EXPECT_EQ(out.Height, in.Height);
    // Pixels must come back bit for bit, so the payload is lossless.
    EXPECT_EQ(out.Argb, in.Argb);
  }
}

TEST(ImagePayload, SheetGeometry) {
  TImagePixels s = Sheet(32, 16, 7, 3);
  // Seven patterns in three columns need three rows, so the sheet is 3 × 32 = 96 wide and 3 × 16 =
  // 48 high.
  EXPECT_EQ(s.Width, 96);
  EXPECT_EQ(s.Height, 48);  // three rows, the last one short
}

TEST(ImagePayload, RejectsDamagedPayloads) {
  std::vector<uint8_t> good;
  ASSERT_TRUE(EncodeImagePayload(Sheet(8, 4, 3, 2), good));
  // Offsets follow the layout the names imply: magic at 0, pattern width at 4–5, columns at 10, a
  // 12-byte header, and the first row's filter byte at 12. The sheet here has 3 patterns in 2
  // columns, so a columns value of 4 exceeds the pattern count.
  const std::vector<std::pair<const char*, std::function<void(std::vector<uint8_t>&)>>> damages = {
      {"magic", [](auto& b) { b[0] = 'X'; }},
      {"one byte short", [](auto& b) { b.pop_back(); }},
      {"one byte long", [](auto& b) { b.push_back(0); }},
      {"zero width", [](auto& b) { b[4] = b[5] = 0; }},
      {"more columns than patterns", [](auto& b) { b[10] = 4; }},
      {"zero columns", [](auto& b) { b[10] = 0; }},
      {"unknown row filter", [](auto& b) { b[12] = 9; }},
      {"huge pattern", [](auto& b) { b[4] = 0xFF, b[5] = 0xFF; }},
      {"header only", [](auto& b) { b.resize(12); }},
      {"nothing", [](auto& b) { b.clear(); }},
  };
  for (const auto& [name, damage] : damages) {
    std::vector<uint8_t> bad = good;
    damage(bad);
    TImagePixels out;
    EXPECT_FALSE(DecodeImagePayload(bad.data(), bad.size(), out)) << name;
    // A refused payload leaves no partial pixels behind.
    EXPECT_TRUE(out.Argb.empty()) << name;
  }
}

TEST(ImagePayload, EncoderRefusesWrongPixelCounts) {
  TImagePixels s = Sheet(4, 4, 2, 2);
  s.Argb.pop_back();
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(EncodeImagePayload(s, bytes));
  s = Sheet(4, 4, 2, 2);
  // Three columns for two patterns is refused, just like a pixel count that is one short.
  s.Columns = 3;
  EXPECT_FALSE(EncodeImagePayload(s, bytes));
}

TFontBake SmallFont(bool grey) {
  TFontBake f;
  f.CellHeight = 10;
  f.Style = 1;
  f.AtlasWidth = 16;
  f.AtlasHeight = 12;
  f.HasGrey = grey;
  f.Alpha.assign(16 * 12, 0);
  // Coverage values 0..159 fill the first ten rows, and the last two atlas rows stay 0.
  for (int i = 0; i < 16 * 10; ++i) f.Alpha[size_t(i)] = uint8_t(i);
  if (grey) f.Grey.assign(16 * 12, 77);
  f.Glyphs['A'] = {0, 0, 6, 1, 7};
  f.Glyphs[0xC6] = {7, 2, 9, -1, 8};  // Cyrillic Zhe
  f.Glyphs[' '] = {0, 0, 0, 0, 4};
  return f;
}

TEST(FontPayload, RoundTrip) {
  for (bool grey : {false, true}) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodeFontPayload(SmallFont(grey), bytes));
    TFontPixels out;
    ASSERT_TRUE(DecodeFontPayload(bytes.data(), bytes.size(), out));
    EXPECT_EQ(out.Font.CellHeight, 10);
    EXPECT_EQ(out.Font.Style, 1);
    EXPECT_EQ(out.Font.Atlas.TextureWidth, 16);
    EXPECT_EQ(out.Font.Atlas.TextureHeight, 12);
    EXPECT_EQ(out.Font.Glyphs['A'].Advance, 7);
    EXPECT_EQ(out.Font.Glyphs[0xC6].Left, -1);
    EXPECT_EQ(out.Font.Glyphs[0xC6].Y, 2);
    EXPECT_EQ(out.Font.Glyphs[' '].Width, 0);
    EXPECT_EQ(out.Font.Glyphs[' '].Advance, 4);
    ASSERT_EQ(out.Argb.size(), 16u * 12u);
    // Alpha[5] is 5 and the grey fill of 77 is 0x4D, giving 0x054D4D4D. Without grey the colour
    // bits are white.
    EXPECT_EQ(out.Argb[5], grey ? 0x054D4D4Du : 0x05FFFFFFu);  // coverage in alpha, grey or white
  }
}

TEST(FontPayload, RejectsDamagedPayloads) {
  std::vector<uint8_t> good;
  ASSERT_TRUE(EncodeFontPayload(SmallFont(false), good));
  // Glyph records follow the header at a fixed size and are indexed by character code, so 'A' (65)
  // sits 65 records in.
  const size_t glyphA = FontPayloadHeaderSize + 'A' * FontGlyphRecordSize;
  // Byte 11 holds the channel count. In A's record, X at offset 0 set to 12 plus width 6 passes
  // the 16-wide atlas. Y at offset 2 set to 3 plus cell 10 passes its 12 rows. 0xFF in bytes 5 and
  // 9 makes width and advance negative.
  const std::vector<std::pair<const char*, std::function<void(std::vector<uint8_t>&)>>> damages = {
      {"magic", [](auto& b) { b[3] = 'X'; }},
      {"short", [](auto& b) { b.pop_back(); }},
      {"long", [](auto& b) { b.push_back(0); }},
      {"zero cell", [](auto& b) { b[4] = b[5] = 0; }},
      {"three channels", [](auto& b) { b[11] = 3; }},
      {"glyph past the atlas edge", [glyphA](auto& b) { b[glyphA] = 12; }},
      {"glyph below the atlas", [glyphA](auto& b) { b[glyphA + 2] = 3; }},
      {"negative width", [glyphA](auto& b) { b[glyphA + 5] = 0xFF; }},
      {"negative advance", [glyphA](auto& b) { b[glyphA + 9] = 0xFF; }},
      {"nothing", [](auto& b) { b.clear(); }},
  };
  for (const auto& [name, damage] : damages) {
    std::vector<uint8_t> bad = good;
    damage(bad);
    TFontPixels out;
    EXPECT_FALSE(DecodeFontPayload(bad.data(), bad.size(), out)) << name;
  }
}

TEST(FontPayload, EncoderRefusesGlyphsOutsideTheAtlas) {
  TFontBake f = SmallFont(false);
  // X 12 plus width 6 reaches 18, past the atlas width of 16.
  f.Glyphs['B'] = {12, 0, 6, 0, 6};
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(EncodeFontPayload(f, bytes));
}

}  // namespace
}  // namespace pd
