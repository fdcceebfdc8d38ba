#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/font.h"

namespace pd {

// The payload of a font record (kind 3): cell height, the baked style, 256 glyph cells and an
// atlas. Atlas texels are coverage (alpha) alone, or coverage and a grey level when the font
// has a dark outline baked in; either way the text colour comes from the drawing colours.
// Byte layout in docs/formats.md.
struct TFontPixels {
  TFont Font;                  // no name, no texture yet; Atlas holds the atlas geometry
  std::vector<uint32_t> Argb;  // the atlas, Atlas.TextureWidth x Atlas.TextureHeight
};

constexpr size_t FontPayloadHeaderSize = 16;
constexpr size_t FontGlyphRecordSize = 10;
constexpr int MaxFontCellHeight = 1024;
constexpr int MaxFontAtlasSide = 8192;

// What the compiler hands to the encoder: glyphs and per-texel coverage and grey.
struct TFontBake {
  int CellHeight = 0;
  int Style = 0;
  int AtlasWidth = 0, AtlasHeight = 0;
  bool HasGrey = false;             // false: every texel is white
  std::vector<uint8_t> Alpha;       // AtlasWidth * AtlasHeight
  std::vector<uint8_t> Grey;        // same size when HasGrey
  std::array<TGlyph, 256> Glyphs{};
};

bool DecodeFontPayload(const uint8_t* data, size_t size, TFontPixels& out);
bool EncodeFontPayload(const TFontBake& font, std::vector<uint8_t>& out);

}  // namespace pd
