#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pd {

inline constexpr int MaxShareButtons = 32;
inline constexpr int MaxCountdownSeconds = 60;
inline constexpr int ShareButtonTexture = 512;  // a button picture is at most this wide and high
inline constexpr int MaxShareTextSize = 512;

// One picture button of the promotion page as its script describes it.
struct TScriptButton {
  int HoverX = 0, HoverY = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  int WaitX = 0, WaitY = 0;
  std::string Action;  // "exit" for the last button, else the file it opens
  std::string NormalFile, HoverFile, WaitFile;
};

// The promotion page's script ("wdata\config.ini"), read. Values are already made safe:
// sizes within the button texture, the countdown within 0..60 s, colour parts of 8 bits.
struct TShareScript {
  std::string BackgroundFile;
  std::vector<TScriptButton> Buttons;  // in script order; the last one is the exit button
  int TextX = 0, TextY = 0;
  int32_t Countdown = 0;  // tenths of a second
  uint32_t TextColor = 0xFF000000;
  bool FixedTextSize = false;
  int TextSize = 0;
};

// Reads a whole script. False at the first fault (a line missing, a number line with a
// token that is not a number, two spaces between numbers, more than 32 buttons), with the
// line number and reason in `error`; `out` is then left empty.
bool ReadShareScript(std::string_view text, TShareScript& out, std::string* error = nullptr);

// Every file the script names, pictures and link targets, in script order.
std::vector<std::string> ScriptFiles(const TShareScript& script);

}  // namespace pd
