/*
 * Measures single-line text in pixels from each byte's glyph advance, the font scale and character
 * spacing.
 */
#include "platform/font.h"

namespace pd {

float TFont::TextWidth(std::string_view text) const {
  if (text.empty()) return 0.0f;
  float advance = 0.0f;
  for (unsigned char ch : text) advance += float(Glyphs[ch].Advance);
  // Spacing goes only between characters, so "ab" gets one Interleave.
  return advance * Scale + Interleave * float(text.size() - 1);
}

float TFont::TextHeight(std::string_view text) const {
  return text.empty() ? 0.0f : LineHeight();
}

}  // namespace pd
