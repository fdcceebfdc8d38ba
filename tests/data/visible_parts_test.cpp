// What of a picture is drawn: its visible parts, its opaque flag and its solid strips, found by
// the content compiler and carried in the image payload.
#include <gtest/gtest.h>

#include <functional>

#include "data/image_payload.h"
#include "data/visible_parts.h"

namespace pd {
namespace {

// One pattern (or several side by side), every pixel made by pixel(pattern, x, y).
template <class F>
TImagePixels Picture(int w, int h, int count, F pixel) {
  // Columns equal the count, so patterns sit side by side in one row and pattern k begins at x = k
  // × w.
  TImagePixels p;
  p.PatternWidth = w, p.PatternHeight = h, p.PatternCount = count, p.Columns = count;
  EXPECT_TRUE(ImageSheetSize(p));
  p.Argb.resize(size_t(p.Width) * size_t(p.Height));
  for (int k = 0; k < count; ++k)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p.Argb[size_t(y) * size_t(p.Width) + size_t(k * w + x)] = pixel(k, x, y);
  return p;
}

// Right and Bottom are exclusive.
bool Inside(const std::vector<TRect>& rects, int x, int y) {
  for (const TRect& r : rects)
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return true;
  return false;
}

// Every pixel visible in some pattern lies in exactly one part; every cover pixel is solid in
// every pattern.
void ExpectPartsHoldWhatIsSeen(const TImagePixels& p) {
  // Parts may touch but not overlap, so each pair is tested with half-open edges.
  for (size_t i = 0; i < p.Parts.size(); ++i)
    for (size_t j = i + 1; j < p.Parts.size(); ++j) {
      const TRect &a = p.Parts[i], &b = p.Parts[j];
      EXPECT_TRUE(a.Right <= b.Left || b.Right <= a.Left || a.Bottom <= b.Top || b.Bottom <= a.Top) << "overlap";
    }
  // Positions are pattern-local, because parts and covers apply to every pattern alike.
  for (int k = 0; k < p.PatternCount; ++k)
    for (int y = 0; y < p.PatternHeight; ++y)
      for (int x = 0; x < p.PatternWidth; ++x) {
        const uint32_t c = p.Argb[size_t(y) * size_t(p.Width) + size_t(k * p.PatternWidth + x)];
        // No parts means the picture is drawn whole, so coverage is only required when parts
        // exist.
        if (!p.Parts.empty() && (c >> 24) != 0) {
          ASSERT_TRUE(Inside(p.Parts, x, y)) << x << "," << y;
        }
        if (Inside(p.Covers, x, y)) {
          ASSERT_EQ(c >> 24, 0xFFu) << x << "," << y;
        }
      }
}

TEST(VisibleParts, FindsWhatCanBeSeenOfPictures) {
  struct TCase {
    const char* Why;
    TImagePixels Picture;
    bool Opaque;
    size_t MinParts, MaxParts;  // 0, 0: drawn whole
  };
  // A fully opaque picture and an empty one both need no parts. The margin fits one rectangle. The
  // frame's see-through middle forces at least two parts. The lone pixel in pattern 1 still yields
  // one part in pattern coordinates.
  const TCase cases[] = {
      {"fully opaque", Picture(40, 30, 1, [](int, int, int) { return 0xFF102030u; }), true, 0, 0},
      {"nothing visible", Picture(40, 30, 1, [](int, int, int) { return 0u; }), false, 0, 0},
      {"a margin around a small picture",
       Picture(32, 32, 1, [](int, int x, int y) { return x >= 4 && x < 28 && y >= 6 && y < 30 ? 0x80FFFFFFu : 0u; }),
       false, 1, 1},
      {"a frame with a see-through middle",
       Picture(300, 200, 1,
               [](int, int x, int y) { return x < 20 || x >= 280 || y < 20 || y >= 180 ? 0xFF336699u : 0u; }),
       false, 2, 256},
      {"a pixel seen only in the second pattern",
       Picture(32, 32, 2, [](int k, int x, int y) { return k == 1 && x == 30 && y == 1 ? 0xFFFFFFFFu : 0u; }),
       false, 1, 1},
  };
  for (const TCase& c : cases) {
    TImagePixels p = c.Picture;
    FindVisibleParts(p);
    EXPECT_EQ(p.Opaque, c.Opaque) << c.Why;
    EXPECT_GE(p.Parts.size(), c.MinParts) << c.Why;
    EXPECT_LE(p.Parts.size(), c.MaxParts) << c.Why;
    ExpectPartsHoldWhatIsSeen(p);
  }
}

TEST(VisibleParts, AFrameIsDrawnInStripsAndHidesWhatIsUnderItsSolidBand) {
  // Rows 160..199 are solid and the posts are half transparent, so only the band can hide what
  // lies beneath it.
  TImagePixels p = Picture(300, 200, 1, [](int, int x, int y) {
    if (y >= 160) return 0xFF336699u;                     // a solid band at the bottom
    return x < 20 || x >= 280 ? 0x80336699u : 0u;          // see-through posts at the sides
  });
  FindVisibleParts(p);
  long long area = 0;
  for (const TRect& r : p.Parts) area += (long long)r.Width() * r.Height();
  // Less than 90% of 60000 pixels must be drawn, so most of the empty 260×160 middle has to be
  // skipped.
  EXPECT_LT(area, 300LL * 200 * 9 / 10) << "the empty middle is not drawn";
  ASSERT_FALSE(p.Covers.empty());
  // The expected total is one 300-wide strip of 32 rows, 160 to 191, which starts at 160 = 5 × 32.
  // The band's last 8 rows make no full strip.
  long long covered = 0;
  for (const TRect& r : p.Covers) covered += (long long)r.Width() * r.Height();
  EXPECT_EQ(covered, 300LL * 32) << "the whole strips of the solid band (rows 160..191; 192..199 is no whole strip)";
  ExpectPartsHoldWhatIsSeen(p);
}

TEST(VisibleParts, TheVisibilityBlockSurvivesThePayloadAndBadOnesAreRefused) {
  TImagePixels in = Picture(300, 200, 1, [](int, int x, int y) { return y >= 160 || x < 20 ? 0xFF336699u : 0u; });
  FindVisibleParts(in);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(EncodeImagePayload(in, bytes));
  TImagePixels out;
  ASSERT_TRUE(DecodeImagePayload(bytes.data(), bytes.size(), out));
  EXPECT_EQ(out.Parts, in.Parts);
  EXPECT_EQ(out.Covers, in.Covers);
  EXPECT_EQ(out.Opaque, in.Opaque);
  EXPECT_EQ(out.Argb, in.Argb);

  // The visibility block is the payload's tail: an 8-byte head, then 8 bytes for each part and
  // cover rectangle, parts first.
  const size_t block = bytes.size() - 8 - 8 * (in.Parts.size() + in.Covers.size());
  struct TBreak { const char* Why; std::function<void(std::vector<uint8_t>&)> Do; };
  // Head byte 0 holds flags, byte 1 is reserved and byte 2 counts parts. In the first part's
  // record, setting bytes 4–5 to 0x7FFF pushes its third field past the pattern. Copying bytes 0–1
  // there makes it equal the first field, leaving an empty part.
  const TBreak breaks[] = {
      {"cut inside the block", [](std::vector<uint8_t>& b) { b.pop_back(); }},
      {"a byte too many", [](std::vector<uint8_t>& b) { b.push_back(0); }},
      {"an unknown flag", [&](std::vector<uint8_t>& b) { b[block] |= 2; }},
      {"a reserved byte set", [&](std::vector<uint8_t>& b) { b[block + 1] = 1; }},
      {"more parts than written", [&](std::vector<uint8_t>& b) { b[block + 2] += 1; }},
      {"a part past the pattern", [&](std::vector<uint8_t>& b) { b[block + 8 + 4] = 0xFF, b[block + 8 + 5] = 0x7F; }},
      {"an empty part", [&](std::vector<uint8_t>& b) { b[block + 8 + 4] = b[block + 8], b[block + 8 + 5] = b[block + 9]; }},
  };
  for (const TBreak& br : breaks) {
    std::vector<uint8_t> bad = bytes;
    br.Do(bad);
    TImagePixels p;
    EXPECT_FALSE(DecodeImagePayload(bad.data(), bad.size(), p)) << br.Why;
  }
}

}  // namespace
}  // namespace pd
