#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/image_payload.h"

namespace pdc {

// Renders one SVG of the art convention into a sheet: each frame group alone into its own
// cell, or the whole picture as one pattern. Pixels come out straight (not premultiplied),
// and fully transparent pixels take the colour of their visible neighbours so that smooth
// scaling does not draw dark fringes.
bool RenderSvgSheet(const std::string& path, pd::TImagePixels& out, std::string& error);

// The whole picture scaled into a square of `side` pixels (the desktop icons), straight ARGB
// rows top to bottom. A picture that is not square keeps its proportions, centred.
bool RenderSvgSquare(const std::string& path, int side, std::vector<uint32_t>& argb, std::string& error);

// Cells per sheet row: as many patterns as fit in this width (at least one).
constexpr int SheetRowWidth = 2048;

}  // namespace pdc
