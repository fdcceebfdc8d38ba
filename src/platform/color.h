/*
 * Packs and unpacks 32-bit ARGB colours, each channel shifted by 24, 16, 8 or 0 bits, and holds a
 * quad's four corner colours.
 */
#pragma once
#include <cstdint>

namespace pd {

// 32-bit ARGB, alpha in the top byte.
using TColor = uint32_t;

constexpr TColor ColorWhite = 0xFFFFFFFFu;

constexpr uint8_t ColorA(TColor c) { return uint8_t(c >> 24); }
constexpr uint8_t ColorR(TColor c) { return uint8_t(c >> 16); }
constexpr uint8_t ColorG(TColor c) { return uint8_t(c >> 8); }
constexpr uint8_t ColorB(TColor c) { return uint8_t(c); }
constexpr TColor MakeColor(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return (TColor(a) << 24) | (TColor(r) << 16) | (TColor(g) << 8) | TColor(b);
}
// Keeps red, green and blue and replaces only the top byte: WithAlpha(0x80112233, 0xFF) gives
// 0xFF112233.
constexpr TColor WithAlpha(TColor c, uint8_t a) { return (c & 0x00FFFFFFu) | (TColor(a) << 24); }

// Corner colours in quad order: top-left, top-right, bottom-right, bottom-left.
struct TColor4 {
  TColor C[4] = {ColorWhite, ColorWhite, ColorWhite, ColorWhite};
  static constexpr TColor4 Solid(TColor c) { return TColor4{{c, c, c, c}}; }
  // Corners 0 and 1 form the top edge and take `top`; corners 2 and 3 take `bottom`.
  static constexpr TColor4 Vertical(TColor top, TColor bottom) { return TColor4{{top, top, bottom, bottom}}; }
  bool operator==(const TColor4&) const = default;
};

}  // namespace pd
