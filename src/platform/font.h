#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/image.h"

namespace pd {

// One code-page-1251 character of a bitmap font: its cell in the atlas (full cell height) and
// how far the pen moves after it.
struct TGlyph {
  int16_t X = 0, Y = 0;   // cell's top-left in the atlas
  int16_t Width = 0;      // cell width in the atlas (0 = nothing drawn)
  int16_t Left = 0;       // cell offset from the pen position
  int16_t Advance = 0;    // pen movement
};

// A bitmap font baked for all 256 codes. Texts are code page 1251 bytes.
struct TFont {
  std::string Name;
  int CellHeight = 0;     // one glyph cell = one line
  std::array<TGlyph, 256> Glyphs{};
  TImage Atlas;           // white glyphs in the alpha channel
  float Scale = 1.0f;
  int Style = 0;          // bit 0 bold (baked), bit 1 italic (drawn slanted)
  float Interleave = 0;   // extra pixels between characters

  float TextWidth(std::string_view text) const;
  float TextHeight(std::string_view text) const;
  float LineHeight() const { return float(CellHeight) * Scale; }
};

}  // namespace pd
