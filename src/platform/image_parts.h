#pragma once
#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/image.h"

#include <vector>

namespace pd {

// One visible part of a pattern as drawn: its texels, the piece of the destination quad it
// covers (mirroring taken into account) and the corner colours there.
struct TPartDraw {
  TRectF Source;
  TQuad Dest;
  TColor4 Colors;
};

// The parts a pattern drawn onto dest is made of: only what of it is ever visible, so the
// transparent margins of a picture cost nothing to fill. A picture without parts gives its
// whole pattern. Returns the number written to out (at most the image's part count, or 1).
int VisibleParts(const TImage& image, int pattern, const TQuad& dest, const TColor4& colors, uint8_t mirror,
                 TPartDraw* out, int capacity);

// The same for a list of rectangles of the pattern other than its visible parts.
int PiecesOnto(const TImage& image, const std::vector<TRect>& pieces, int pattern, const TQuad& dest,
               const TColor4& colors, uint8_t mirror, TPartDraw* out, int capacity);

// Cuts the visible parts (the whole pattern when there are none) along the covers into
// SolidParts and SeeThroughParts; both stay empty when nothing is solid or the pieces would be
// more than MaxImageParts each.
void SplitAtCovers(TImage& image);

// A picture is drawn as it is when it lands upright, at its own size, on whole pixels, with
// opaque colours and plain alpha blending: then its solid pieces blend nothing and are copied.
bool DrawnAsIs(const TImage& image, const TQuad& dest, const TColor4& colors, uint32_t fx);

// An opaque picture drawn with plain alpha blending and opaque colours blends nothing: it may
// be copied instead, which is cheaper to fill.
uint32_t CheapestBlend(const TImage& image, const TColor4& colors, uint32_t fx);

// What of `area` stays in sight when the `hidden` rectangles (which may overlap) are drawn
// over it opaquely: rectangles that together cover exactly the rest, written to out (cleared
// first).
void UncoveredRects(const TRect& area, const std::vector<TRect>& hidden, std::vector<TRect>& out);
// Appends where `image` drawn stretched onto dest is solid: its covers scaled onto dest and
// shrunk to the whole pixels inside them (the whole of dest for an opaque picture).
void AppendCovers(const TImage& image, const TRectF& dest, std::vector<TRect>& out);

// The area of a quad inside a clip rectangle, in pixels.
double QuadAreaInside(const TQuad& quad, const TRect& clip);

}  // namespace pd
