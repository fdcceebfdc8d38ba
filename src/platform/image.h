#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace pd {

constexpr size_t MaxImageParts = 256;  // visible parts a picture may be drawn in

// A texture made by the render device; 0 is "no texture".
using TTextureId = uint32_t;

// One named picture: a sheet of equally sized patterns laid out row by row in one texture.
struct TImage {
  std::string Name;
  int PatternWidth = 0;
  int PatternHeight = 0;
  int PatternCount = 0;
  int Columns = 1;
  int TextureWidth = 0;
  int TextureHeight = 0;
  TTextureId Texture = 0;
  // What of a pattern is ever visible (pattern coordinates); empty: the whole pattern. Only
  // these parts are drawn, so transparent margins cost no fill.
  std::vector<TRect> Parts;
  bool Opaque = false;  // every pixel fully opaque: drawn without blending
  std::vector<TRect> Covers;  // where every pattern is fully opaque (pattern coordinates)
  // The visible parts cut along the covers (see SplitAtCovers): the solid pieces may be copied
  // rather than blended when the picture is drawn as it is; empty when there are no covers.
  std::vector<TRect> SolidParts, SeeThroughParts;

  // Source rectangle of a pattern in texels; out-of-range patterns wrap like the sheet repeats.
  TRectF PatternRect(int pattern) const {
    if (PatternCount <= 0 || Columns <= 0) return {};
    int p = pattern % PatternCount;
    if (p < 0) p += PatternCount;
    float x = float((p % Columns) * PatternWidth), y = float((p / Columns) * PatternHeight);
    return {x, y, x + float(PatternWidth), y + float(PatternHeight)};
  }
};

}  // namespace pd
