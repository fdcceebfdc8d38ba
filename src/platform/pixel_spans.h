#pragma once
#include <cstdint>

#include "platform/blend.h"

namespace pd {

// The pixel work of the CPU canvas, one horizontal run of pixels at a time. Pixels are
// straight (not premultiplied) ARGB; the frame's alpha is always opaque, as a window's is.

// A texture's pixels as the spans read them.
struct TTexels {
  const uint32_t* Pixels = nullptr;
  int Width = 0, Height = 0;
};

// Texture coordinates (texels) and colour of a span's first pixel centre and their steps per
// pixel, in 16.16 fixed point. The coordinates are 64-bit: a sliver of a quad may step through
// thousands of texels a pixel.
struct TSpanSource {
  int64_t U = 0, V = 0, DU = 0, DV = 0;
  int64_t C[4] = {255 << 16, 255 << 16, 255 << 16, 255 << 16};  // A, R, G, B
  int64_t DC[4] = {0, 0, 0, 0};
  bool Linear = false;  // filtered between the four nearest texels, else nearest
  bool White() const;   // the colour leaves texels as they are
};

// The texture's own pixels when the span reads them one for one along a row (unfiltered, a
// texel a pixel, all inside the texture); null otherwise.
const uint32_t* TexelRun(const TTexels& texels, const TSpanSource& s, int count);
// Whether a filtered span that keeps to one texture row is filtered along the row (the
// texture rows mixed once per column), which any part of such a span then is too; false when
// it reaches too far outside the texture. Pixel for pixel the two ways round differently.
bool FiltersAlongRow(const TTexels& texels, const TSpanSource& s, int count);
// Fills `out` with `count` texels sampled along the span, clamped to the texture's edges.
void SampleSpan(const TTexels& texels, const TSpanSource& s, uint32_t* out, int count);
// Multiplies `pixels` by the span's colour (a flat colour when `pixels` came from no texture).
void ModulateSpan(const TSpanSource& s, uint32_t* pixels, int count);
// The span's colour alone, for untextured shapes.
void ColorSpan(const TSpanSource& s, uint32_t* out, int count);
// Blends `count` source pixels onto the frame's row with a blend code.
void BlendSpan(const uint32_t* src, uint32_t* dst, int count, uint32_t fx);

}  // namespace pd
