#pragma once
// The value types of the GUI: fonts, fills, property records and property values.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "gui/key_names.h"
#include "platform/color.h"

namespace pd {

class TCanvas;
class TImageStore;
class TFontStore;
struct TFont;

// How a property's value is presented; the screen file carries the code.
enum TPropKind : uint8_t {
  pkInteger = 0,
  pkText = 2,
  pkBoolean = 3,
  pkFill = 4,
  pkFont = 5,
  pkDrawFx = 6,
  pkAlignment = 7,
  pkColor = 8,
  pkStrings = 9,
  pkGlyphPos = 10,
};

struct TPropertyRec {
  std::string Name;
  std::string Description;
  uint8_t Kind = pkInteger;
  uint32_t Id = 0;
};

// A property value: the screen file hands every value over as text, the code as numbers.
using TGuiValue = std::variant<int64_t, double, bool, std::string>;

// Conversions a property setter applies. False when the value does not convert.
bool ValueToInt64(const TGuiValue& value, int64_t& out);  // decimal, "$hex", or a number
bool ValueToInt32(const TGuiValue& value, int32_t& out);  // the low 32 bits of ValueToInt64
bool ValueToBool(const TGuiValue& value, bool& out);      // True/False in any case, or a number
bool ValueToDouble(const TGuiValue& value, double& out);  // "." as the decimal point
std::string ValueToText(const TGuiValue& value);

// What every control draws with; the GUI root holds it.
struct TGuiContext {
  TGuiContext() = default;
  TGuiContext(TCanvas* canvas, const TImageStore* images, TFontStore* fonts)
      : Canvas(canvas), Images(images), Fonts(fonts) {}

  TCanvas* Canvas = nullptr;
  const TImageStore* Images = nullptr;
  TFontStore* Fonts = nullptr;
  // The keys a key-capture box may take; without them it takes none.
  TFreeKeys FreeKeys;
  // The clipboard's text in code page 1251; without it nothing is pasted.
  std::function<std::string()> ClipboardText;
};

struct TGuiFill {
  bool Visible = true;
  std::array<TColor, 4> Colors{0xFFD0D0D0u, 0xFFD0D0D0u, 0xFFD0D0D0u, 0xFFD0D0D0u};

  TColor Color(int index) const { return index >= 0 && index < 4 ? Colors[size_t(index)] : 0; }
  void SetColor(TColor value) { Colors.fill(value); }
  TColor4 AsColor4() const { return TColor4{{Colors[0], Colors[1], Colors[2], Colors[3]}}; }
  TColor4 Reversed() const { return TColor4{{Colors[3], Colors[2], Colors[1], Colors[0]}}; }
  bool operator==(const TGuiFill&) const = default;
};

struct TGuiFont {
  int32_t FontIndex = 0;
  TColor TopColor = 0xFFA0A0A0u;
  TColor BottomColor = 0xFFFFFFFFu;
  double Scale = 1.0;
  uint8_t Style = 0;
  double Interleave = 0.0;

  void SetColors(TColor c) { TopColor = BottomColor = c; }
  // The store's font with this font's scale, style and interleave written into it; null
  // without a canvas or store, or for an index outside the store.
  TFont* Prepare(const TGuiContext* context) const;
  // Both measures are 0 when the font cannot be prepared.
  float TextWidth(const TGuiContext* context, std::string_view text) const;
  float TextHeight(const TGuiContext* context, std::string_view text) const;
  // The text as it fits in `room` pixels: whole when it fits, otherwise as many of its first
  // characters as fit with an ellipsis ("\x85", code page 1251) after them, spaces before the
  // ellipsis dropped. For names shown where the space is fixed; what is stored stays whole.
  std::string Fitted(const TGuiContext* context, std::string_view text, float room) const;
  // Draws with the font's own colours; fx is ordinary alpha blending unless a control asks.
  void DrawText(const TGuiContext* context, std::string_view text, float x, float y,
                uint32_t fx = 1284) const;
  bool operator==(const TGuiFont&) const = default;
};

}  // namespace pd
