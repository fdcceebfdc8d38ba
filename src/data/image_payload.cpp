/*
 * Converts image record payloads to and from bytes. The layout is a 12-byte header of magic plus
 * four 16-bit little-endian fields (pattern width, height, count and columns), one filtered row
 * per sheet row made of a filter byte and then B, G, R, A bytes per pixel, and finally an optional
 * visibility block. Decoding derives the sheet size through ImageSheetSize, checks the visibility
 * block, then reverses each row's filter in place inside the pixel buffer. Encoding tries all five
 * filters on each row, keeps the cheapest, and appends the visibility block only when it carries
 * something.
 */
#include "data/image_payload.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/image_parts.h"

namespace pd {
namespace {

constexpr char Magic[4] = {'P', 'D', 'I', 'M'};
constexpr int BytesPerPixel = 4;

// Row filters predict each byte from its neighbours (left, above, upper left), as PNG does;
// smooth shading then packs far better under zlib.
enum TRowFilter : uint8_t { rfNone = 0, rfSub = 1, rfUp = 2, rfAverage = 3, rfPaeth = 4, rfCount = 5 };

// Returns whichever neighbour is nearest to a + b - c, ties going to a, then b. With a 10, b 20, c
// 15: p is 15, so pc is 0 and c wins.
uint8_t Paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return uint8_t(a);
  return uint8_t(pb <= pc ? b : c);
}

// a, b and c are the same channel of the left, upper and upper-left pixel, with 0 past the edges.
// Average sums as int, so 200 and 100 predict 150 with no wraparound.
uint8_t Predict(uint8_t filter, const uint8_t* row, const uint8_t* prev, size_t i) {
  const int a = i >= BytesPerPixel ? row[i - BytesPerPixel] : 0;
  const int b = prev ? prev[i] : 0;
  const int c = (prev && i >= BytesPerPixel) ? prev[i - BytesPerPixel] : 0;
  switch (filter) {
    case rfSub: return uint8_t(a);
    case rfUp: return uint8_t(b);
    case rfAverage: return uint8_t((a + b) / 2);
    case rfPaeth: return Paeth(a, b, c);
    default: return 0;
  }
}

// The decoder's side of Predict, one tight loop per filter: start-up decodes every picture.
void UnfilterRow(uint8_t filter, const uint8_t* src, uint8_t* row, const uint8_t* prev, size_t stride) {
  // Adds each prediction back onto its residue. Left neighbours come from bytes of row already
  // decoded, so bytes must be done in rising order. prev is the previous row of the same buffer.
  const size_t bpp = BytesPerPixel;
  switch (filter) {
    case rfSub:
      for (size_t i = 0; i < stride; ++i) row[i] = uint8_t(src[i] + (i >= bpp ? row[i - bpp] : 0));
      break;
    case rfUp:
      for (size_t i = 0; i < stride; ++i) row[i] = uint8_t(src[i] + (prev ? prev[i] : 0));
      break;
    case rfAverage:
      for (size_t i = 0; i < stride; ++i)
        row[i] = uint8_t(src[i] + (((i >= bpp ? row[i - bpp] : 0) + (prev ? prev[i] : 0)) >> 1));
      break;
    case rfPaeth:
      if (!prev) {  // no row above: Paeth predicts from the left alone
        for (size_t i = 0; i < stride; ++i) row[i] = uint8_t(src[i] + (i >= bpp ? row[i - bpp] : 0));
        break;
      }
      // For the first pixel a and c are 0, and Paeth(0, b, 0) always yields b.
      for (size_t i = 0; i < bpp && i < stride; ++i) row[i] = uint8_t(src[i] + prev[i]);
      for (size_t i = bpp; i < stride; ++i) row[i] = uint8_t(src[i] + Paeth(row[i - bpp], prev[i], prev[i - bpp]));
      break;
    default:
      // Only rfNone gets here; the decoder rejects filters from rfCount up before the call.
      std::memcpy(row, src, stride);
      break;
  }
}

void PutLe16(uint8_t* p, int v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
int Le16(const uint8_t* p) { return p[0] | (p[1] << 8); }

}  // namespace

void DescribeImage(const TImagePixels& pixels, TImage& image) {
  image.PatternWidth = pixels.PatternWidth;
  image.PatternHeight = pixels.PatternHeight;
  image.PatternCount = pixels.PatternCount;
  image.Columns = pixels.Columns;
  image.TextureWidth = pixels.Width;
  image.TextureHeight = pixels.Height;
  image.Parts = pixels.Parts;
  image.Opaque = pixels.Opaque;
  image.Covers = pixels.Covers;
  SplitAtCovers(image);
}

bool ImageSheetSize(TImagePixels& image) {
  if (image.PatternWidth < 1 || image.PatternWidth > MaxPatternSide || image.PatternHeight < 1 ||
      image.PatternHeight > MaxPatternSide || image.PatternCount < 1 || image.PatternCount > MaxPatternCount ||
      image.Columns < 1 || image.Columns > image.PatternCount)
    return false;
  // Rows round up: 10 patterns in 4 columns take 3 rows, so 32 by 32 patterns make a 128 by 96
  // sheet. Columns may not exceed PatternCount, which keeps every column used.
  const int rows = (image.PatternCount + image.Columns - 1) / image.Columns;
  // 64-bit products, since 4096 columns times 4096 pixels would overflow int.
  const long long w = 1LL * image.Columns * image.PatternWidth, h = 1LL * rows * image.PatternHeight;
  if (w > MaxSheetSide || h > MaxSheetSide) return false;
  image.Width = int(w);
  image.Height = int(h);
  return true;
}

namespace {

// After the rows, optionally: flags (bit 0 opaque), a zero byte, the part count, the cover
// count, two zero bytes, then each part and each cover as left, top, right, bottom.
constexpr size_t VisibilityHeaderSize = 8, RectSize = 8;
constexpr uint8_t FlagOpaque = 1;

// Right and Bottom are exclusive, and empty rectangles are rejected.
bool PartFits(const TRect& r, const TImagePixels& image) {
  return r.Left >= 0 && r.Top >= 0 && r.Left < r.Right && r.Top < r.Bottom && r.Right <= image.PatternWidth &&
         r.Bottom <= image.PatternHeight;
}

// Appends to out and stops at the first rectangle that does not fit.
bool DecodeRects(const uint8_t* p, size_t count, const TImagePixels& image, std::vector<TRect>& out) {
  for (size_t i = 0; i < count; ++i, p += RectSize) {
    TRect r{Le16(p), Le16(p + 2), Le16(p + 4), Le16(p + 6)};
    if (!PartFits(r, image)) return false;
    out.push_back(r);
  }
  return true;
}

bool DecodeVisibility(const uint8_t* p, size_t size, TImagePixels& image) {
  if (size == 0) return true;  // written before pictures knew their visible parts
  // Only bit 0 of the flags may be set, and bytes 1, 6 and 7 must be zero.
  if (size < VisibilityHeaderSize || (p[0] & ~FlagOpaque) != 0 || p[1] != 0 || p[6] != 0 || p[7] != 0)
    return false;
  const size_t parts = size_t(Le16(p + 2)), covers = size_t(Le16(p + 4));
  // The size must match exactly: 2 parts and 1 cover need 8 + 3 * 8 = 32 bytes.
  if (parts > MaxImageParts || covers > MaxImageParts || size != VisibilityHeaderSize + (parts + covers) * RectSize)
    return false;
  image.Opaque = (p[0] & FlagOpaque) != 0;
  p += VisibilityHeaderSize;
  return DecodeRects(p, parts, image, image.Parts) && DecodeRects(p + parts * RectSize, covers, image, image.Covers);
}

void EncodeRects(const std::vector<TRect>& rects, std::vector<uint8_t>& out) {
  for (const TRect& r : rects) {
    const size_t at = out.size();
    out.resize(at + RectSize);
    PutLe16(&out[at], r.Left), PutLe16(&out[at + 2], r.Top), PutLe16(&out[at + 4], r.Right),
        PutLe16(&out[at + 6], r.Bottom);
  }
}

}  // namespace

bool DecodeImagePayload(const uint8_t* data, size_t size, TImagePixels& out) {
  out = TImagePixels{};
  if (!data || size < ImagePayloadHeaderSize || std::memcmp(data, Magic, 4) != 0) return false;
  TImagePixels image;
  image.PatternWidth = Le16(data + 4);
  image.PatternHeight = Le16(data + 6);
  image.PatternCount = Le16(data + 8);
  image.Columns = Le16(data + 10);
  if (!ImageSheetSize(image)) return false;
  const size_t stride = size_t(image.Width) * BytesPerPixel;
  // Each row is one filter byte plus stride bytes: width 128 gives stride 512, so 64 rows end at
  // 12 + 64 * 513 = 32844.
  const size_t pixelsEnd = ImagePayloadHeaderSize + size_t(image.Height) * (1 + stride);
  if (size < pixelsEnd || !DecodeVisibility(data + pixelsEnd, size - pixelsEnd, image)) return false;

  // Rows are unfiltered straight into the pixels: B, G, R, A bytes are the ARGB word in
  // little-endian memory.
  image.Argb.resize(size_t(image.Width) * size_t(image.Height));
  // The rows are written as bytes into the pixel words, so a row's prev is the row just decoded.
  uint8_t* rows = reinterpret_cast<uint8_t*>(image.Argb.data());
  const uint8_t* src = data + ImagePayloadHeaderSize;
  for (int y = 0; y < image.Height; ++y) {
    const uint8_t filter = *src++;
    // An unknown filter fails the whole decode, and the partial pixels go away with the local
    // image.
    if (filter >= rfCount) return false;
    uint8_t* row = rows + size_t(y) * stride;
    UnfilterRow(filter, src, row, y > 0 ? row - stride : nullptr, stride);
    src += stride;
  }
  // On a big-endian host the bytes read as a reversed word, so each word is byte-swapped.
  if constexpr (std::endian::native == std::endian::big)
    for (uint32_t& c : image.Argb) c = (c >> 24) | ((c >> 8) & 0xFF00u) | ((c << 8) & 0xFF0000u) | (c << 24);
  out = std::move(image);
  return true;
}

bool EncodeImagePayload(const TImagePixels& source, std::vector<uint8_t>& out) {
  out.clear();
  // A copy lets ImageSheetSize fill Width and Height; the result is then compared against the
  // source's own sizes.
  TImagePixels image = source;
  if (!ImageSheetSize(image) || image.Width != source.Width || image.Height != source.Height ||
      image.Argb.size() != size_t(image.Width) * size_t(image.Height) || image.Parts.size() > MaxImageParts ||
      image.Covers.size() > MaxImageParts)
    return false;
  for (const auto* rects : {&image.Parts, &image.Covers})
    for (const TRect& r : *rects)
      if (!PartFits(r, image)) return false;
  const size_t stride = size_t(image.Width) * BytesPerPixel;
  std::vector<uint8_t> rows(size_t(image.Height) * stride);
  for (size_t i = 0; i < image.Argb.size(); ++i) {
    const uint32_t c = image.Argb[i];
    uint8_t* p = rows.data() + i * BytesPerPixel;
    // Byte order B, G, R, A, matching what the decoder reads back.
    p[0] = uint8_t(c);
    p[1] = uint8_t(c >> 8);
    p[2] = uint8_t(c >> 16);
    p[3] = uint8_t(c >> 24);
  }
  out.resize(ImagePayloadHeaderSize);
  std::memcpy(out.data(), Magic, 4);
  PutLe16(out.data() + 4, image.PatternWidth);
  PutLe16(out.data() + 6, image.PatternHeight);
  PutLe16(out.data() + 8, image.PatternCount);
  PutLe16(out.data() + 10, image.Columns);
  out.reserve(ImagePayloadHeaderSize + size_t(image.Height) * (1 + stride));
  // best and trial are swapped rather than copied; the stale bytes left in trial are overwritten
  // by the next filter.
  std::vector<uint8_t> best(stride), trial(stride);
  for (int y = 0; y < image.Height; ++y) {
    const uint8_t* row = rows.data() + size_t(y) * stride;
    const uint8_t* prev = y > 0 ? row - stride : nullptr;
    // The usual heuristic: the filter whose residues, read as signed bytes, sum smallest.
    long long bestCost = -1;
    uint8_t bestFilter = rfNone;
    for (uint8_t f = rfNone; f < rfCount; ++f) {
      long long cost = 0;
      for (size_t i = 0; i < stride; ++i) {
        trial[i] = uint8_t(row[i] - Predict(f, row, prev, i));
        // A residue of 0xFF counts as 1 (signed -1), not 255, so small negative errors stay cheap.
        cost += std::abs(int(int8_t(trial[i])));
      }
      // Strict less-than means a tie keeps the earlier filter, so with equal costs rfNone wins.
      if (bestCost < 0 || cost < bestCost) {
        bestCost = cost;
        bestFilter = f;
        best.swap(trial);
      }
    }
    out.push_back(bestFilter);
    out.insert(out.end(), best.begin(), best.end());
  }
  // With no flag and no rectangles the block is left out; the decoder reads a missing block as not
  // opaque, with no parts or covers.
  if (image.Opaque || !image.Parts.empty() || !image.Covers.empty()) {
    const size_t at = out.size();
    // The zero fill leaves bytes 1, 6 and 7 zero, as the decoder requires.
    out.resize(at + VisibilityHeaderSize, 0);
    out[at] = image.Opaque ? FlagOpaque : 0;
    PutLe16(&out[at + 2], int(image.Parts.size()));
    PutLe16(&out[at + 4], int(image.Covers.size()));
    EncodeRects(image.Parts, out);
    EncodeRects(image.Covers, out);
  }
  return true;
}

}  // namespace pd
