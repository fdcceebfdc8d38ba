#pragma once
// Plain geometry of the 800x600 field: pixels, origin top-left, Y down.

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
};

}  // namespace pd
