/*
 * Builds triangles and quads for lines, discs and rings. Disc and ring share one segment count,
 * which grows with the radius.
 */
#include "platform/shape_geometry.h"

#include <algorithm>
#include <cmath>

namespace pd {
namespace {

// About 1.5 segments per pixel of radius, held between 12 and 96: radius 4 gives 12, radius 20
// gives 30, radius 100 gives 96.
int Segments(float radius) { return std::clamp(int(radius * 1.5f), 12, 96); }

TPoint2 OnCircle(TPoint2 c, float radius, int i, int segments) {
  const float a = float(i) * 6.2831853f / float(segments);
  return {c.X + radius * std::cos(a), c.Y + radius * std::sin(a)};
}

}  // namespace

TQuad LineQuad(TPoint2 a, TPoint2 b) {
  a.X += 0.5f, a.Y += 0.5f, b.X += 0.5f, b.Y += 0.5f;
  const float dx = b.X - a.X, dy = b.Y - a.Y;
  const float len = std::sqrt(dx * dx + dy * dy);
  if (len < 1e-4f) return TQuad::FromRect(a.X - 0.5f, a.Y - 0.5f, a.X + 0.5f, a.Y + 0.5f);
  // (nx,ny) is half the unit normal and (ex,ey) half the unit direction. A line from (0,0) to
  // (10,0) gives corners spanning x 0..11 and y 0..1, which covers pixels 0 to 10.
  const float nx = -dy / len * 0.5f, ny = dx / len * 0.5f, ex = dx / len * 0.5f, ey = dy / len * 0.5f;
  return TQuad{{{a.X - ex + nx, a.Y - ey + ny}, {b.X + ex + nx, b.Y + ey + ny},
                {b.X + ex - nx, b.Y + ey - ny}, {a.X - ex - nx, a.Y - ey - ny}}};
}

void DiscTriangles(TPoint2 c, float radius, std::vector<TPoint2>& out) {
  if (radius <= 0) return;
  c.X += 0.5f, c.Y += 0.5f;
  const int segments = Segments(radius);
  for (int i = 0; i < segments; ++i)
    out.insert(out.end(), {c, OnCircle(c, radius, i, segments), OnCircle(c, radius, i + 1, segments)});
}

void RingTriangles(TPoint2 c, float radius, std::vector<TPoint2>& out) {
  if (radius <= 0) return;
  c.X += 0.5f, c.Y += 0.5f;
  const int segments = Segments(radius);
  // The edges lie half a pixel either side of the radius; clamping keeps a radius under 0.5 from
  // turning inside out.
  const float inner = std::max(0.0f, radius - 0.5f), outer = radius + 0.5f;
  for (int i = 0; i < segments; ++i) {
    const TPoint2 i0 = OnCircle(c, inner, i, segments), o0 = OnCircle(c, outer, i, segments);
    const TPoint2 i1 = OnCircle(c, inner, i + 1, segments), o1 = OnCircle(c, outer, i + 1, segments);
    out.insert(out.end(), {i0, o0, o1, i0, o1, i1});
  }
}

}  // namespace pd
