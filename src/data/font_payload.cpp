/*
 * Converts a font record's payload to and from bytes. The layout is a 16-byte header holding the
 * magic, then cell height, atlas width and atlas height as 16-bit little-endian values, a style
 * byte and a channel count, followed by 256 ten-byte glyph records, the alpha plane and, when
 * present, a grey plane. The decoder and the encoder apply the same limits, and the glyph checks
 * of both go through GlyphFits.
 */
#include "data/font_payload.h"

#include <cstring>

namespace pd {
namespace {

constexpr char Magic[4] = {'P', 'D', 'F', 'N'};
constexpr int MaxGlyphOffset = 4096;  // |Left| and Advance, far beyond any sane glyph

void PutLe16(uint8_t* p, int v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
int Le16(const uint8_t* p) { return p[0] | (p[1] << 8); }
// Reads the field as signed so that negative Left offsets survive; bytes FE FF give -2.
int16_t Le16s(const uint8_t* p) { return int16_t(uint16_t(Le16(p))); }

// A glyph of Width 0 draws nothing, so only its offsets are checked. Any other glyph's cell, Width
// wide and the full cell height tall, must lie inside the atlas: with cell 16 and ah 64, Y 48 fits
// and Y 49 fails.
bool GlyphFits(const TGlyph& g, int cell, int aw, int ah) {
  if (g.Width < 0 || g.Advance < 0 || g.Advance > MaxGlyphOffset || g.Left < -MaxGlyphOffset ||
      g.Left > MaxGlyphOffset)
    return false;
  if (g.Width == 0) return true;
  return g.X >= 0 && g.Y >= 0 && g.X + g.Width <= aw && g.Y + cell <= ah;
}

}  // namespace

bool DecodeFontPayload(const uint8_t* data, size_t size, TFontPixels& out) {
  out = TFontPixels{};
  // The smallest acceptable payload is 16 + 256 * 10 = 2576 bytes, checked before any header field
  // is read.
  if (!data || size < FontPayloadHeaderSize + 256 * FontGlyphRecordSize || std::memcmp(data, Magic, 4) != 0)
    return false;
  const int cell = Le16(data + 4), aw = Le16(data + 6), ah = Le16(data + 8);
  const int style = data[10], channels = data[11];
  if (cell < 1 || cell > MaxFontCellHeight || aw < 1 || aw > MaxFontAtlasSide || ah < 1 ||
      ah > MaxFontAtlasSide || (channels != 1 && channels != 2))
    return false;
  const size_t texels = size_t(aw) * size_t(ah);
  // The size must match exactly: aw 256, ah 128 and two channels give 2576 + 2 * 32768 = 68112
  // bytes.
  if (size != FontPayloadHeaderSize + 256 * FontGlyphRecordSize + texels * size_t(channels)) return false;

  // Built apart and moved into out only on success, so a glyph that fails partway leaves out
  // empty.
  TFontPixels font;
  font.Font.CellHeight = cell;
  font.Font.Style = style;
  const uint8_t* g = data + FontPayloadHeaderSize;
  for (TGlyph& glyph : font.Font.Glyphs) {
    // Record fields in the order the encoder writes them: X, Y, Width, Left, Advance.
    glyph = TGlyph{Le16s(g), Le16s(g + 2), Le16s(g + 4), Le16s(g + 6), Le16s(g + 8)};
    if (!GlyphFits(glyph, cell, aw, ah)) return false;
    g += FontGlyphRecordSize;
  }
  // The whole atlas is one pattern, so the pattern size equals the texture size.
  font.Font.Atlas.PatternWidth = font.Font.Atlas.TextureWidth = aw;
  font.Font.Atlas.PatternHeight = font.Font.Atlas.TextureHeight = ah;
  font.Font.Atlas.PatternCount = 1;
  font.Font.Atlas.Columns = 1;
  font.Argb.resize(texels);
  const uint8_t* alpha = g;
  const uint8_t* grey = channels == 2 ? g + texels : nullptr;
  for (size_t i = 0; i < texels; ++i) {
    const uint32_t v = grey ? grey[i] : 0xFF;
    // Alpha 0x80 with grey 0x40 gives 0x80404040; one channel with alpha 0x80 gives 0x80FFFFFF.
    font.Argb[i] = (uint32_t(alpha[i]) << 24) | (v << 16) | (v << 8) | v;
  }
  out = std::move(font);
  return true;
}

bool EncodeFontPayload(const TFontBake& font, std::vector<uint8_t>& out) {
  out.clear();
  const size_t texels = size_t(font.AtlasWidth) * size_t(font.AtlasHeight);
  // Every check runs before anything is written, so a failure leaves out empty.
  if (font.CellHeight < 1 || font.CellHeight > MaxFontCellHeight || font.AtlasWidth < 1 ||
      font.AtlasWidth > MaxFontAtlasSide || font.AtlasHeight < 1 || font.AtlasHeight > MaxFontAtlasSide ||
      font.Style < 0 || font.Style > 255 || font.Alpha.size() != texels ||
      (font.HasGrey && font.Grey.size() != texels))
    return false;
  for (const TGlyph& g : font.Glyphs)
    if (!GlyphFits(g, font.CellHeight, font.AtlasWidth, font.AtlasHeight)) return false;
  // Bytes 12 to 15 stay zero; the decoder never reads them.
  out.assign(FontPayloadHeaderSize, 0);
  std::memcpy(out.data(), Magic, 4);
  PutLe16(out.data() + 4, font.CellHeight);
  PutLe16(out.data() + 6, font.AtlasWidth);
  PutLe16(out.data() + 8, font.AtlasHeight);
  out[10] = uint8_t(font.Style);
  out[11] = font.HasGrey ? 2 : 1;
  // Glyphs is always 256 long, matching the decoder's fixed record count.
  for (const TGlyph& g : font.Glyphs) {
    uint8_t rec[FontGlyphRecordSize];
    PutLe16(rec, g.X);
    PutLe16(rec + 2, g.Y);
    PutLe16(rec + 4, g.Width);
    PutLe16(rec + 6, g.Left);
    PutLe16(rec + 8, g.Advance);
    out.insert(out.end(), rec, rec + FontGlyphRecordSize);
  }
  out.insert(out.end(), font.Alpha.begin(), font.Alpha.end());
  // Grey is written only under HasGrey; a filled Grey without that flag is dropped.
  if (font.HasGrey) out.insert(out.end(), font.Grey.begin(), font.Grey.end());
  return true;
}

}  // namespace pd
