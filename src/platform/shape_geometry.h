#pragma once
#include <vector>

#include "platform/geometry.h"

namespace pd {

// Lines, discs and rings are given in pixel numbers; a rasteriser's pixel centres are at +0.5,
// so these shapes are shifted by half a pixel to cover the pixels they name.

// A one-pixel-wide quad along the line, extended half a pixel at both ends; its corners run
// a, b, b, a for the colours. A line of no length is the one pixel at a.
TQuad LineQuad(TPoint2 a, TPoint2 b);
// A disc as a fan of triangles, three points each.
void DiscTriangles(TPoint2 center, float radius, std::vector<TPoint2>& out);
// A ring one pixel wide as a strip of triangles, three points each.
void RingTriangles(TPoint2 center, float radius, std::vector<TPoint2>& out);

}  // namespace pd
