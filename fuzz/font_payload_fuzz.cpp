// The font payload decoder on arbitrary bytes; every glyph it accepts lies inside its atlas.
#include <cstdlib>

#include "data/font_payload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pd::TFontPixels font;
  if (!pd::DecodeFontPayload(data, size, font)) return 0;
  const pd::TImage& atlas = font.Font.Atlas;
  if (font.Argb.size() != size_t(atlas.TextureWidth) * size_t(atlas.TextureHeight)) std::abort();
  for (const pd::TGlyph& g : font.Font.Glyphs)
    if (g.Width > 0 && (g.X < 0 || g.Y < 0 || g.X + g.Width > atlas.TextureWidth ||
                        g.Y + font.Font.CellHeight > atlas.TextureHeight))
      std::abort();
  return 0;
}
