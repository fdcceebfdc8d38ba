#pragma once
#include <string>

#include "platform/color.h"

namespace pdc {

struct TPreviewOptions {
  int Zoom = 0;                 // pixels per image pixel; 0 = enough to see small sprites
  std::string TextUtf8;         // font previews: a line of one's own beside the alphabets
  pd::TColor Top = 0xFFFFF27Au;     // font gradient, top of the letter cell
  pd::TColor Bottom = 0xFFFF7A00u;  // and its bottom
};

// Renders the named record of an archive file to a PNG: every pattern of an image on a
// checkerboard, or a font's Latin and Cyrillic letters drawn with the gradient over a dark and
// a sky-coloured band. Drawing goes through the game's canvas calls on a software device.
bool PreviewRecord(const std::string& archivePath, const std::string& name, const std::string& pngPath,
                   const TPreviewOptions& options, std::string& error);

}  // namespace pdc
