/*
 * Rasterises the 256 codes of a single-byte code page with FreeType and packs them into one font
 * atlas. BakeFont maps each byte to a Unicode code point through Cp1251CodePoint and renders the
 * glyphs. It widens ascent and descent to fit every bitmap, then lays the cells out row by row,
 * doubling the atlas width until the rows fit in a square or reach the size limit. Each glyph is
 * copied into a padded cell; with an outline, AddOutline produces the alpha plane and a grey
 * share.
 */
#include "pdc/fonts/font_baker.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/text_util.h"

namespace pdc {
namespace {

constexpr int AtlasGap = 1;  // empty texels between cells, so smooth scaling never reads a neighbour
constexpr int MinAtlasWidth = 128;

// The deleters release the face and library on every return path of BakeFont.
struct TLibraryFree {
  void operator()(FT_Library l) const { FT_Done_FreeType(l); }
};
struct TFaceFree {
  void operator()(FT_Face f) const { FT_Done_Face(f); }
};

// One rendered letter before it is placed in the atlas.
struct TBitmap {
  int Width = 0, Rows = 0;
  int Left = 0, Top = 0;  // offset of the bitmap from the pen and above the baseline
  int Advance = 0;
  std::vector<uint8_t> Coverage;
};

// FreeType metrics are 26.6 fixed point; this rounds up to whole pixels, e.g. 641 (about 10.02 px)
// gives 11.
int CeilPixels(FT_Pos v) { return int((v + 63) >> 6); }

// Coverage of glyph g over a dark disc of radius r: the outline's alpha and the glyph's share.
void AddOutline(int w, int h, int r, const std::vector<uint8_t>& glyph, std::vector<uint8_t>& alpha,
                std::vector<uint8_t>& grey) {
  alpha.assign(size_t(w) * size_t(h), 0);
  grey.assign(size_t(w) * size_t(h), 0);
  // A covered texel at distance d adds an outline of strength reach - d clamped to 0..1; with r 2,
  // distance 1.5 counts fully, 2 counts half and 2.5 or more counts nothing.
  const float reach = float(r) + 0.5f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float outline = 0;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          const int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
          const float edge = std::clamp(reach - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
          outline = std::max(outline, edge * float(glyph[size_t(sy) * size_t(w) + size_t(sx)]) / 255.0f);
        }
      const float g = float(glyph[size_t(y) * size_t(w) + size_t(x)]) / 255.0f;
      const float a = g + outline * (1 - g);  // white letter over its dark outline
      alpha[size_t(y) * size_t(w) + size_t(x)] = uint8_t(std::lround(a * 255));
      // Grey is the letter's share of the final alpha: a fully covered letter texel gives 255, a
      // pure outline texel 0, and a transparent texel 0.
      grey[size_t(y) * size_t(w) + size_t(x)] = a > 0 ? uint8_t(std::lround(255 * g / a)) : 0;
    }
}

}  // namespace

uint32_t Cp1251CodePoint(uint8_t byte) {
  // Control codes and DEL map to no character.
  if (byte < 0x20 || byte == 0x7F) return 0;
  const std::string utf8 = pd::Cp1251ToUtf8(std::string(1, char(byte)));
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  uint32_t cp = 0;
  // Decodes the one- to three-byte UTF-8 result by hand; a longer sequence leaves cp at 0, and
  // U+FFFD is also treated as no character.
  if (utf8.size() == 1) cp = s[0];
  else if (utf8.size() == 2) cp = ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
  else if (utf8.size() == 3) cp = ((s[0] & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
  return cp == 0xFFFD ? 0 : cp;
}

bool BakeFont(const TFontRequest& request, pd::TFontBake& out, std::string& error) {
  if (request.PixelSize < MinFontPixels || request.PixelSize > MaxFontPixels || request.Outline < 0 ||
      request.Outline > MaxFontOutline) {
    error = "font size or outline out of range";
    return false;
  }
  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) {
    error = "cannot start FreeType";
    return false;
  }
  std::unique_ptr<FT_LibraryRec_, TLibraryFree> library(rawLibrary);
  FT_Face rawFace = nullptr;
  if (FT_New_Face(library.get(), request.TtfPath.c_str(), 0, &rawFace) != 0) {
    error = request.TtfPath + ": not a font FreeType can read";
    return false;
  }
  std::unique_ptr<FT_FaceRec_, TFaceFree> face(rawFace);
  if (FT_Set_Pixel_Sizes(face.get(), 0, FT_UInt(request.PixelSize)) != 0) {
    error = request.TtfPath + ": cannot be set to " + std::to_string(request.PixelSize) + " pixels";
    return false;
  }
  // Synthetic emboldening is used only when bold is requested and the face is not already bold.
  const bool embolden = request.Bold && !(face->style_flags & FT_STYLE_FLAG_BOLD);

  std::array<TBitmap, 256> bitmaps;
  // Starts from the face's own ascent and descent; glyphs that reach beyond them widen these
  // below.
  int ascent = CeilPixels(face->size->metrics.ascender);
  int descent = CeilPixels(-face->size->metrics.descender);
  for (int code = 0; code < 256; ++code) {
    const uint32_t cp = Cp1251CodePoint(uint8_t(code));
    const FT_UInt index = cp ? FT_Get_Char_Index(face.get(), cp) : 0;
    // Codes with no character or glyph, or whose load or render fails, keep an empty bitmap: a
    // blank cell with no advance.
    if (index == 0) continue;  // a blank cell
    if (FT_Load_Glyph(face.get(), index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) continue;
    FT_GlyphSlot slot = face->glyph;
    if (embolden) FT_GlyphSlot_Embolden(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) continue;
    TBitmap& b = bitmaps[size_t(code)];
    b.Width = int(slot->bitmap.width);
    b.Rows = int(slot->bitmap.rows);
    b.Left = slot->bitmap_left;
    b.Top = slot->bitmap_top;
    // Rounds the 26.6 advance to the nearest pixel.
    b.Advance = int((slot->advance.x + 32) >> 6);
    b.Coverage.resize(size_t(b.Width) * size_t(b.Rows));
    for (int y = 0; y < b.Rows; ++y) {
      // Rows are copied one at a time because the bitmap's pitch may differ from its width.
      const unsigned char* row = slot->bitmap.buffer + std::ptrdiff_t(y) * slot->bitmap.pitch;
      std::copy(row, row + b.Width, b.Coverage.begin() + std::ptrdiff_t(y) * b.Width);
    }
    if (b.Width > 0 && b.Rows > 0) {
      ascent = std::max(ascent, b.Top);
      descent = std::max(descent, b.Rows - b.Top);
    }
  }

  const int pad = request.Outline;
  // Every cell has the same height, e.g. ascent 12, descent 4 and outline 1 give 18.
  const int cell = ascent + descent + 2 * pad;
  // The narrowest power-of-two atlas whose rows of cells fit in a square.
  int atlasWidth = MinAtlasWidth, atlasHeight = 0;
  std::array<int, 256> cellX{}, cellY{};
  // Each pass places glyphs left to right with AtlasGap between them and wraps to a new row of
  // cells when the next glyph would cross the width.
  for (;; atlasWidth *= 2) {
    int x = 0, y = 0;
    for (int code = 0; code < 256; ++code) {
      const TBitmap& b = bitmaps[size_t(code)];
      if (b.Width == 0) continue;
      const int w = b.Width + 2 * pad;
      if (x + w > atlasWidth) {
        x = 0;
        y += cell + AtlasGap;
      }
      cellX[size_t(code)] = x;
      cellY[size_t(code)] = y;
      x += w + AtlasGap;
    }
    atlasHeight = y + cell;
    // Stops when the result is no taller than it is wide, or at the widest allowed atlas even if
    // it is still too tall, which the check below then rejects.
    if (atlasHeight <= atlasWidth || atlasWidth >= pd::MaxFontAtlasSide) break;
  }
  if (atlasHeight > pd::MaxFontAtlasSide) {
    error = request.TtfPath + ": letters at " + std::to_string(request.PixelSize) + " pixels do not fit one atlas";
    return false;
  }

  pd::TFontBake bake;
  bake.CellHeight = cell;
  bake.Style = request.Bold ? 1 : 0;
  bake.AtlasWidth = atlasWidth;
  bake.AtlasHeight = atlasHeight;
  // A grey plane is kept only with an outline; without one, alpha alone is the letter.
  bake.HasGrey = pad > 0;
  bake.Alpha.assign(size_t(atlasWidth) * size_t(atlasHeight), 0);
  if (bake.HasGrey) bake.Grey.assign(bake.Alpha.size(), 0);
  for (int code = 0; code < 256; ++code) {
    const TBitmap& b = bitmaps[size_t(code)];
    pd::TGlyph& g = bake.Glyphs[size_t(code)];
    // Letters move the pen by their own advance plus the outline, so outlines never cover the
    // letter before.
    g.Advance = int16_t(b.Advance > 0 ? b.Advance + pad : 0);
    // Blank codes keep their zero advance but get no atlas area.
    if (b.Width == 0) continue;
    const int w = b.Width + 2 * pad;
    g.X = int16_t(cellX[size_t(code)]);
    g.Y = int16_t(cellY[size_t(code)]);
    g.Width = int16_t(w);
    g.Left = int16_t(b.Left - pad);
    std::vector<uint8_t> glyph(size_t(w) * size_t(cell), 0);
    // Puts the baseline pad + ascent texels below the cell top and the bitmap pad texels in from
    // the left, so every letter in the atlas shares one baseline.
    const int top = pad + ascent - b.Top;
    for (int y = 0; y < b.Rows; ++y)
      for (int x = 0; x < b.Width; ++x)
        glyph[size_t(top + y) * size_t(w) + size_t(pad + x)] = b.Coverage[size_t(y) * size_t(b.Width) + size_t(x)];
    std::vector<uint8_t> alpha = glyph, grey;
    // Without an outline, alpha is the plain coverage and grey stays empty; it is not read in the
    // copy below.
    if (pad > 0) AddOutline(w, cell, pad, glyph, alpha, grey);
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < w; ++x) {
        // Copies the padded cell into the atlas at the position chosen by the layout pass.
        const size_t dst = size_t(g.Y + y) * size_t(atlasWidth) + size_t(g.X + x), src = size_t(y) * size_t(w) + size_t(x);
        bake.Alpha[dst] = alpha[src];
        if (pad > 0) bake.Grey[dst] = grey[src];
      }
  }
  out = std::move(bake);
  return true;
}

}  // namespace pdc
