/*
 * Converts property values between the four TGuiValue alternatives, and prepares store fonts for
 * measuring, fitting and drawing text. Every number conversion goes through ValueToInt64, which
 * reads text with TextToInt64; ValueToInt32 and ValueToBool build on it. Each TGuiFont method
 * calls Prepare first, which writes this font's scale, style and interleave into the store's
 * shared font object, so settings left there by another TGuiFont never leak into a measure.
 */
#include "gui/gui_types.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/font_store.h"
#include "platform/text_util.h"

namespace pd {
namespace {

// Only spaces and tabs are stripped; any other white space stays, and a number around it fails to
// parse.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Decimal with an optional sign, or hexadecimal after "$" ("-$10" is -16). Values up to 2^64 - 1
// are taken so that an unsigned colour fits; they keep their low 64 bits.
bool TextToInt64(std::string_view text, int64_t& out) {
  // The order is sign, then "$", then digits. "$-10" fails because from_chars on an unsigned type
  // takes no sign, and "$0x10" fails at the "x".
  std::string_view s = Trimmed(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  // A value past 2^64 - 1 or any trailing character refuses the whole text.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  // Negation wraps in unsigned arithmetic, so "-$1" and "$FFFFFFFFFFFFFFFF" both give -1.
  out = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
  return true;
}

}  // namespace

bool ValueToInt64(const TGuiValue& value, int64_t& out) {
  if (const auto* i = std::get_if<int64_t>(&value)) {
    out = *i;
    return true;
  }
  if (const auto* b = std::get_if<bool>(&value)) {
    // True becomes -1, not 1; ValueToDouble keeps the same rule.
    out = *b ? -1 : 0;
    return true;
  }
  if (const auto* d = std::get_if<double>(&value)) {
    // NaN, infinities and magnitudes above 9.2e18, just under the int64 limit, are refused. Other
    // values round under the current rounding mode, so 2.5 gives 2 in the default mode.
    if (!std::isfinite(*d) || std::fabs(*d) > 9.2e18) return false;
    out = int64_t(std::nearbyint(*d));
    return true;
  }
  return TextToInt64(std::get<std::string>(value), out);
}

bool ValueToInt32(const TGuiValue& value, int32_t& out) {
  int64_t wide = 0;
  if (!ValueToInt64(value, wide)) return false;
  // Keeps the low 32 bits: 4294967301 (2^32 + 5) gives 5.
  out = int32_t(uint32_t(uint64_t(wide)));
  return true;
}

bool ValueToBool(const TGuiValue& value, bool& out) {
  if (const auto* b = std::get_if<bool>(&value)) {
    out = *b;
    return true;
  }
  if (const auto* s = std::get_if<std::string>(&value)) {
    // Matched after trimming and lower-casing, so " TRUE " is true. Other text must parse as a
    // number, and any non-zero number is true.
    const std::string lower = LowerCase(Trimmed(*s));
    if (lower == "true") return out = true, true;
    if (lower == "false") return out = false, true;
  }
  int64_t number = 0;
  if (!ValueToInt64(value, number)) return false;
  out = number != 0;
  return true;
}

bool ValueToDouble(const TGuiValue& value, double& out) {
  if (const auto* d = std::get_if<double>(&value)) return out = *d, true;
  if (const auto* i = std::get_if<int64_t>(&value)) return out = double(*i), true;
  if (const auto* b = std::get_if<bool>(&value)) return out = *b ? -1.0 : 0.0, true;
  const std::string text(Trimmed(std::get<std::string>(value)));
  if (text.empty()) return false;
  double parsed = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // from_chars takes no leading "+" and no "$" but does accept exponents. "inf" and "nan" parse,
  // then fail the finiteness test.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
  out = parsed;
  return true;
}

std::string ValueToText(const TGuiValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
  char buffer[64];
  // Writes the shortest text that reads back as the same double; a failed conversion yields an
  // empty string.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(value));
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

TFont* TGuiFont::Prepare(const TGuiContext* context) const {
  if (!context || !context->Canvas || !context->Fonts) return nullptr;
  if (FontIndex < 0 || FontIndex >= context->Fonts->Count()) return nullptr;
  TFont* font = context->Fonts->At(FontIndex);
  if (!font) return nullptr;
  // These writes change the store's shared font, even though Prepare is const for TGuiFont.
  font->Scale = float(Scale);
  font->Style = Style;
  font->Interleave = float(Interleave);
  return font;
}

float TGuiFont::TextWidth(const TGuiContext* context, std::string_view text) const {
  const TFont* font = Prepare(context);
  return font ? font->TextWidth(text) : 0.0f;
}

float TGuiFont::TextHeight(const TGuiContext* context, std::string_view text) const {
  const TFont* font = Prepare(context);
  return font ? font->TextHeight(text) : 0.0f;
}

std::string TGuiFont::Fitted(const TGuiContext* context, std::string_view text, float room) const {
  const TFont* font = Prepare(context);
  if (!font || font->TextWidth(text) <= room) return std::string(text);
  const auto cut = [&](size_t keep) {
    std::string out(text.substr(0, keep));
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out + '\x85';
  };
  // The cut text only grows with what it keeps: the most that fits is found by halving.
  if (font->TextWidth(cut(0)) > room) return {};
  // Invariant: cut(fits) fits and cut(fails) does not. With 10 characters the search tries 5, then
  // 2 or 7, until the two bounds are adjacent.
  size_t fits = 0, fails = text.size();
  while (fails - fits > 1) {
    const size_t mid = fits + (fails - fits) / 2;
    (font->TextWidth(cut(mid)) <= room ? fits : fails) = mid;
  }
  return cut(fits);
}

void TGuiFont::DrawText(const TGuiContext* context, std::string_view text, float x, float y,
                        uint32_t fx) const {
  // Nothing is drawn when the font cannot be prepared; a prepared font also means the canvas is
  // present.
  if (const TFont* font = Prepare(context)) context->Canvas->DrawText(*font, text, x, y, TopColor, BottomColor, fx);
}

}  // namespace pd
