#pragma once
// Plain geometry of the 800x600 field: pixels, origin top-left, Y down.

#include <cmath>

namespace pd {

struct TPoint2 {
  float X = 0, Y = 0;
};

// Integer rectangle with exclusive right/bottom edges, as the GUI and clip rectangles use.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

struct TRectF {
  float Left = 0, Top = 0, Right = 0, Bottom = 0;
  float Width() const { return Right - Left; }
  float Height() const { return Bottom - Top; }
  bool operator==(const TRectF&) const = default;
};

// Four corners in drawing order: top-left, top-right, bottom-right, bottom-left.
struct TQuad {
  TPoint2 P[4];
  static TQuad FromRect(float left, float top, float right, float bottom) {
    return TQuad{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
  }
  // An axis-aligned rectangle (mirrored or not), as FromRect makes.
  bool Upright() const { return P[0].Y == P[1].Y && P[1].X == P[2].X && P[2].Y == P[3].Y && P[3].X == P[0].X; }
  // An upright quad whose edges lie between whole pixels.
  bool OnWholePixels() const {
    auto whole = [](float v) { return v == std::floor(v); };
    return Upright() && whole(P[0].X) && whole(P[0].Y) && whole(P[2].X) && whole(P[2].Y);
  }
};

// A source rectangle drawn pixel for pixel: onto an upright quad on whole pixels, as large as
// the source and starting on a whole texel. Every pixel then samples one texel at its centre,
// where filtering has nothing to blend, so nearest sampling draws exactly what linear does.
inline bool PixelForPixel(const TQuad& q, const TRectF& s) {
  if (!q.OnWholePixels() || s.Left != std::floor(s.Left) || s.Top != std::floor(s.Top)) return false;
  return std::fabs(q.P[2].X - q.P[0].X) == s.Width() && std::fabs(q.P[2].Y - q.P[0].Y) == s.Height();
}

}  // namespace pd
