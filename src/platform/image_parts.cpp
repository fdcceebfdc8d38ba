#include "platform/image_parts.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/blend.h"
#include "platform/canvas.h"

namespace pd {
namespace {

TPoint2 Bilinear(const TQuad& q, float u, float v) {
  auto mix = [&](float a, float b, float c, float d) {
    return (1 - u) * (1 - v) * a + u * (1 - v) * b + u * v * c + (1 - u) * v * d;
  };
  return {mix(q.P[0].X, q.P[1].X, q.P[2].X, q.P[3].X), mix(q.P[0].Y, q.P[1].Y, q.P[2].Y, q.P[3].Y)};
}

bool OpaqueColors(const TColor4& colors) {
  for (TColor c : colors.C)
    if ((c >> 24) != 0xFF) return false;
  return true;
}

TColor BilinearColor(const TColor4& c, float u, float v) {
  TColor out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    auto ch = [&](int i) { return float((c.C[i] >> shift) & 0xFF); };
    const float value = (1 - u) * (1 - v) * ch(0) + u * (1 - v) * ch(1) + u * v * ch(2) + (1 - u) * v * ch(3);
    out |= TColor(std::clamp(int(std::lround(value)), 0, 255)) << shift;
  }
  return out;
}

}  // namespace

int VisibleParts(const TImage& image, int pattern, const TQuad& dest, const TColor4& colors, uint8_t mirror,
                 TPartDraw* out, int capacity) {
  if (image.Parts.empty() || image.PatternWidth <= 0 || image.PatternHeight <= 0) {
    if (capacity < 1) return 0;
    out[0] = {image.PatternRect(pattern), dest, colors};
    return 1;
  }
  return PiecesOnto(image, image.Parts, pattern, dest, colors, mirror, out, capacity);
}

int PiecesOnto(const TImage& image, const std::vector<TRect>& pieces, int pattern, const TQuad& dest,
               const TColor4& colors, uint8_t mirror, TPartDraw* out, int capacity) {
  if (image.PatternWidth <= 0 || image.PatternHeight <= 0) return 0;
  const TRectF whole = image.PatternRect(pattern);
  const bool uniform = colors.C[0] == colors.C[1] && colors.C[0] == colors.C[2] && colors.C[0] == colors.C[3];
  const float w = float(image.PatternWidth), h = float(image.PatternHeight);
  // An upright quad's parts are placed by scaling alone, so that a picture drawn at its own size
  // on whole pixels has its parts on whole pixels too: interpolating the corners would leave
  // them a rounding error off, and they would no longer be drawn pixel for pixel.
  const bool upright = dest.Upright();
  const float x0 = dest.P[0].X, y0 = dest.P[0].Y;
  const float sx = (dest.P[2].X - x0) / w, sy = (dest.P[2].Y - y0) / h;
  int n = 0;
  for (const TRect& part : pieces) {
    if (n >= capacity) break;
    float u0 = float(part.Left) / w, u1 = float(part.Right) / w;
    float v0 = float(part.Top) / h, v1 = float(part.Bottom) / h;
    // A mirrored pattern shows its texel x at 1 - x/w of the quad.
    if (mirror & mirHorizontal) std::swap(u0, u1), u0 = 1 - u0, u1 = 1 - u1;
    if (mirror & mirVertical) std::swap(v0, v1), v0 = 1 - v0, v1 = 1 - v1;
    TPartDraw& d = out[n++];
    d.Source = {whole.Left + float(part.Left), whole.Top + float(part.Top), whole.Left + float(part.Right),
                whole.Top + float(part.Bottom)};
    if (upright) {
      float l = float(part.Left), r = float(part.Right), t = float(part.Top), b = float(part.Bottom);
      if (mirror & mirHorizontal) std::swap(l, r), l = w - l, r = w - r;
      if (mirror & mirVertical) std::swap(t, b), t = h - t, b = h - b;
      d.Dest = TQuad::FromRect(x0 + l * sx, y0 + t * sy, x0 + r * sx, y0 + b * sy);
    } else {
      d.Dest = TQuad{{Bilinear(dest, u0, v0), Bilinear(dest, u1, v0), Bilinear(dest, u1, v1), Bilinear(dest, u0, v1)}};
    }
    d.Colors = uniform ? colors
                       : TColor4{{BilinearColor(colors, u0, v0), BilinearColor(colors, u1, v0),
                                  BilinearColor(colors, u1, v1), BilinearColor(colors, u0, v1)}};
  }
  return n;
}

void SplitAtCovers(TImage& image) {
  image.SolidParts.clear();
  image.SeeThroughParts.clear();
  if (image.Covers.empty() || image.Opaque) return;
  std::vector<TRect> parts = image.Parts;
  if (parts.empty()) parts.push_back({0, 0, image.PatternWidth, image.PatternHeight});
  std::vector<TRect> solid, seeThrough, open;
  for (const TRect& part : parts) {
    UncoveredRects(part, image.Covers, open);
    seeThrough.insert(seeThrough.end(), open.begin(), open.end());
    for (const TRect& c : image.Covers) {
      const TRect in{std::max(part.Left, c.Left), std::max(part.Top, c.Top), std::min(part.Right, c.Right),
                     std::min(part.Bottom, c.Bottom)};
      if (in.Left < in.Right && in.Top < in.Bottom) solid.push_back(in);
    }
    // Too many pieces are not worth splitting; stopping here also keeps covers that overlap
    // without end (a damaged picture) from costing seconds below.
    if (solid.size() > MaxImageParts || seeThrough.size() > MaxImageParts) return;
  }
  // Covers may overlap one another: the solid pieces are what of each part the covers hide,
  // cut so that none is drawn twice.
  std::vector<TRect> pieces, done;
  for (const TRect& r : solid) {
    UncoveredRects(r, done, open);
    pieces.insert(pieces.end(), open.begin(), open.end());
    done.push_back(r);
  }
  if (pieces.empty() || pieces.size() > MaxImageParts || seeThrough.size() > MaxImageParts) return;
  image.SolidParts = std::move(pieces);
  image.SeeThroughParts = std::move(seeThrough);
}

bool DrawnAsIs(const TImage& image, const TQuad& dest, const TColor4& colors, uint32_t fx) {
  if (fx != fxBlend || !OpaqueColors(colors) || !dest.OnWholePixels()) return false;
  return std::fabs(dest.P[2].X - dest.P[0].X) == float(image.PatternWidth) &&
         std::fabs(dest.P[2].Y - dest.P[0].Y) == float(image.PatternHeight);
}

uint32_t CheapestBlend(const TImage& image, const TColor4& colors, uint32_t fx) {
  return image.Opaque && fx == fxBlend && OpaqueColors(colors) ? fxNone : fx;
}

void UncoveredRects(const TRect& area, const std::vector<TRect>& hidden, std::vector<TRect>& out) {
  out.clear();
  // Bands between every horizontal edge; in each, the columns no hidden rectangle spans.
  thread_local std::vector<int> edges;
  thread_local std::vector<std::pair<int, int>> spans;
  edges.assign({area.Top, area.Bottom});
  for (const TRect& h : hidden)
    for (int e : {h.Top, h.Bottom})
      if (e > area.Top && e < area.Bottom) edges.push_back(e);
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    const int top = edges[i], bottom = edges[i + 1];
    spans.clear();
    for (const TRect& h : hidden)
      if (h.Top <= top && h.Bottom >= bottom && h.Right > area.Left && h.Left < area.Right)
        spans.emplace_back(std::max(h.Left, area.Left), std::min(h.Right, area.Right));
    std::sort(spans.begin(), spans.end());
    int x = area.Left;
    for (const auto& [left, right] : spans) {
      if (left > x) out.push_back({x, top, left, bottom});
      x = std::max(x, right);
    }
    if (x < area.Right) out.push_back({x, top, area.Right, bottom});
  }
  // A piece that goes on straight below the band above continues that band's piece: fewer,
  // taller pieces cost a rasteriser less than many thin ones for the same pixels.
  std::sort(out.begin(), out.end(), [](const TRect& p, const TRect& q) {
    return std::tie(p.Left, p.Right, p.Top) < std::tie(q.Left, q.Right, q.Top);
  });
  size_t kept = 0;
  for (const TRect& r : out) {
    if (kept > 0 && out[kept - 1].Left == r.Left && out[kept - 1].Right == r.Right && out[kept - 1].Bottom == r.Top)
      out[kept - 1].Bottom = r.Bottom;
    else
      out[kept++] = r;
  }
  out.resize(kept);
}

void AppendCovers(const TImage& image, const TRectF& dest, std::vector<TRect>& out) {
  if (image.PatternWidth <= 0 || image.PatternHeight <= 0) return;
  const float sx = (dest.Right - dest.Left) / float(image.PatternWidth);
  const float sy = (dest.Bottom - dest.Top) / float(image.PatternHeight);
  auto add = [&](float l, float t, float r, float b) {
    TRect c{int(std::ceil(dest.Left + l * sx)), int(std::ceil(dest.Top + t * sy)), int(std::floor(dest.Left + r * sx)),
            int(std::floor(dest.Top + b * sy))};
    if (c.Left < c.Right && c.Top < c.Bottom) out.push_back(c);
  };
  if (image.Opaque) add(0, 0, float(image.PatternWidth), float(image.PatternHeight));
  for (const TRect& c : image.Covers) add(float(c.Left), float(c.Top), float(c.Right), float(c.Bottom));
}

double QuadAreaInside(const TQuad& quad, const TRect& clip) {
  // Sutherland-Hodgman against the four clip edges (a quad clipped by a rectangle keeps at
  // most eight corners), then the shoelace formula.
  TPoint2 poly[12], next[12];
  int n = 4;
  std::copy(quad.P, quad.P + 4, poly);
  auto clipBy = [&](auto inside, auto cross) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const TPoint2 a = poly[i], b = poly[(i + 1) % n];
      const bool ia = inside(a), ib = inside(b);
      if (ia) next[m++] = a;
      if (ia != ib) next[m++] = cross(a, b);
    }
    std::copy(next, next + m, poly);
    n = m;
  };
  auto atX = [](float x) {
    return [x](TPoint2 a, TPoint2 b) { return TPoint2{x, a.Y + (b.Y - a.Y) * (x - a.X) / (b.X - a.X)}; };
  };
  auto atY = [](float y) {
    return [y](TPoint2 a, TPoint2 b) { return TPoint2{a.X + (b.X - a.X) * (y - a.Y) / (b.Y - a.Y), y}; };
  };
  const float l = float(clip.Left), t = float(clip.Top), r = float(clip.Right), b = float(clip.Bottom);
  clipBy([l](TPoint2 p) { return p.X >= l; }, atX(l));
  clipBy([r](TPoint2 p) { return p.X <= r; }, atX(r));
  clipBy([t](TPoint2 p) { return p.Y >= t; }, atY(t));
  clipBy([b](TPoint2 p) { return p.Y <= b; }, atY(b));
  double twice = 0;
  for (int i = 0; i < n; ++i) {
    const TPoint2 a = poly[i], c = poly[(i + 1) % n];
    twice += double(a.X) * c.Y - double(c.X) * a.Y;
  }
  return std::abs(twice) * 0.5;
}

}  // namespace pd
