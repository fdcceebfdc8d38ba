#include "data/visible_parts.h"

#include <algorithm>

namespace pd {
namespace {

// Rows of the strips a sparse picture is cut into: each is tried, the least area wins.
constexpr int StripHeights[] = {8, 16, 32};
constexpr int MinSplitArea = 64 * 64;  // smaller pictures are only trimmed
constexpr double SplitWorthIt = 0.9;     // strips must cover at most this much of the box
constexpr double TrimWorthIt = 0.97;     // a box covering more than this is the whole pattern
constexpr int CoverStrip = 16;           // rows of the strips covers are found in
constexpr int MinCoverWidth = 16;

struct TMask {
  int W = 0, H = 0;
  std::vector<uint8_t> Bits;  // 1 where some pattern is not fully transparent
  bool At(int x, int y) const { return Bits[size_t(y) * size_t(W) + size_t(x)] != 0; }
};

// The smallest box holding every visible pixel of the mask inside r; empty when none.
TRect Tighten(const TMask& m, TRect r) {
  TRect box{r.Right, r.Bottom, r.Left, r.Top};
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if (m.At(x, y)) {
        box.Left = std::min(box.Left, x), box.Right = std::max(box.Right, x + 1);
        box.Top = std::min(box.Top, y), box.Bottom = std::max(box.Bottom, y + 1);
      }
  return box.Left < box.Right ? box : TRect{};
}

long long Area(const std::vector<TRect>& parts) {
  long long a = 0;
  for (const TRect& r : parts) a += (long long)r.Width() * r.Height();
  return a;
}

// Horizontal strips; in each, the runs of columns that show something (gaps narrower than a
// strip's height are bridged), each run tightened to what it shows.
std::vector<TRect> Strips(const TMask& m, const TRect& box, int stripHeight) {
  std::vector<TRect> parts;
  for (int top = box.Top; top < box.Bottom; top += stripHeight) {
    const int bottom = std::min(box.Bottom, top + stripHeight);
    int runStart = -1, lastSeen = -1;
    auto close = [&] {
      if (runStart < 0) return;
      TRect r = Tighten(m, {runStart, top, lastSeen + 1, bottom});
      if (r.Width() > 0) parts.push_back(r);
      runStart = -1;
    };
    for (int x = box.Left; x < box.Right; ++x) {
      bool seen = false;
      for (int y = top; y < bottom && !seen; ++y) seen = m.At(x, y);
      if (!seen) continue;
      if (runStart >= 0 && x - lastSeen > stripHeight) close();
      if (runStart < 0) runStart = x;
      lastSeen = x;
    }
    close();
  }
  return parts;
}

// In strips of CoverStrip rows, the runs of columns that are solid in every row of the strip.
std::vector<TRect> Covers(const TMask& solid) {
  std::vector<TRect> covers;
  for (int top = 0; top + CoverStrip <= solid.H; top += CoverStrip) {
    int runStart = -1;
    for (int x = 0; x <= solid.W; ++x) {
      bool all = x < solid.W;
      for (int y = top; y < top + CoverStrip && all; ++y) all = solid.At(x, y);
      if (all && runStart < 0) runStart = x;
      if (!all && runStart >= 0) {
        if (x - runStart >= MinCoverWidth) covers.push_back({runStart, top, x, top + CoverStrip});
        runStart = -1;
      }
    }
  }
  return covers;
}

}  // namespace

void FindVisibleParts(TImagePixels& image) {
  image.Parts.clear();
  image.Covers.clear();
  image.Opaque = false;
  if (image.PatternWidth <= 0 || image.PatternHeight <= 0 || image.PatternCount <= 0 || image.Columns <= 0 ||
      image.Argb.size() != size_t(image.Width) * size_t(image.Height))
    return;
  TMask m{image.PatternWidth, image.PatternHeight, {}};
  m.Bits.assign(size_t(m.W) * size_t(m.H), 0);
  TMask solid{m.W, m.H, std::vector<uint8_t>(m.Bits.size(), 1)};
  bool opaque = true;
  for (int p = 0; p < image.PatternCount; ++p) {
    const int ox = (p % image.Columns) * m.W, oy = (p / image.Columns) * m.H;
    for (int y = 0; y < m.H; ++y) {
      const uint32_t* row = image.Argb.data() + size_t(oy + y) * size_t(image.Width) + size_t(ox);
      for (int x = 0; x < m.W; ++x) {
        const uint32_t alpha = row[x] >> 24;
        if (alpha != 0) m.Bits[size_t(y) * size_t(m.W) + size_t(x)] = 1;
        if (alpha != 0xFF) opaque = false, solid.Bits[size_t(y) * size_t(m.W) + size_t(x)] = 0;
      }
    }
  }
  image.Opaque = opaque;
  if (opaque) return;  // it covers its whole pattern
  if ((long long)m.W * m.H >= MinSplitArea) {
    image.Covers = Covers(solid);
    if (image.Covers.size() > MaxImageParts) image.Covers.clear();
  }
  const TRect box = Tighten(m, {0, 0, m.W, m.H});
  const long long whole = (long long)m.W * m.H, boxed = (long long)box.Width() * box.Height();
  if (box.Width() == 0) return;  // nothing visible: drawn whole, as it is
  std::vector<TRect> parts{box};
  if (boxed >= MinSplitArea) {
    for (int height : StripHeights) {
      std::vector<TRect> strips = Strips(m, box, height);
      if (strips.size() <= MaxImageParts && double(Area(strips)) <= SplitWorthIt * double(boxed) &&
          Area(strips) < Area(parts))
        parts = std::move(strips);
    }
  }
  if (parts.size() == 1 && double(boxed) > TrimWorthIt * double(whole)) return;
  image.Parts = std::move(parts);
}

}  // namespace pd
