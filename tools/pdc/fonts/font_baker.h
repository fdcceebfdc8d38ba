#pragma once
#include <cstdint>
#include <string>

#include "data/font_payload.h"

namespace pdc {

struct TFontRequest {
  std::string TtfPath;
  int PixelSize = 0;
  bool Bold = false;  // a regular face is emboldened; a bold face is taken as it is
  int Outline = 0;    // pixels of dark outline around every letter (0 = none)
};

constexpr int MinFontPixels = 6, MaxFontPixels = 200, MaxFontOutline = 4;

// Bakes all 256 codes of code page 1251 with FreeType. Codes without a character (controls,
// the unused 0x98) and characters the face lacks become blank cells that do not move the pen.
bool BakeFont(const TFontRequest& request, pd::TFontBake& out, std::string& error);

// The Unicode character of a code page 1251 byte; 0 for controls and the unused byte.
uint32_t Cp1251CodePoint(uint8_t byte);

}  // namespace pdc
