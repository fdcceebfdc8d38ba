/*
 * Reads the promotion page script, a fixed sequence of lines: the button count, the background
 * file, each button's number and file lines, then the text centre, the countdown seconds, the
 * colour and a "TRUE" flag with an optional text size. TLineReader hands out one line at a time
 * and records the first failure with its line number; ReadShareScript stops there and leaves `out`
 * empty. ScriptFiles lists every file the page needs.
 */
#include "promo/share_script.h"

#include <algorithm>
#include <charconv>

namespace pd {
namespace {

// The script's lines one after the other; a "\r" before the line end is not part of a line.
class TLineReader {
 public:
  explicit TLineReader(std::string_view text) : Text(text) {}

  bool Numbers(int* values, int count) {
    std::string_view line;
    if (!Next(line)) return false;
    size_t at = line.find_first_not_of(' ');
    if (at == std::string_view::npos) return Fail("empty line where numbers were expected");
    for (int i = 0; i < count; ++i) {
      const size_t end = std::min(line.find(' ', at), line.size());
      const std::string_view token = line.substr(at, end - at);
      const char* first = token.data();
      const char* last = token.data() + token.size();
      if (token.empty()) return Fail("a number is missing");
      const auto [ptr, ec] = std::from_chars(first, last, values[i]);
      if (ec != std::errc() || ptr != last) return Fail("\"" + std::string(token) + "\" is not a whole number");
      // Numbers are split by single spaces: "10  20" leaves an empty token and fails, and anything
      // after the last wanted number is ignored.
      at = end == line.size() ? end : end + 1;  // exactly one space ends a number
    }
    return true;
  }

  bool Text1(std::string& value) {
    std::string_view line;
    if (!Next(line)) return false;
    const size_t at = line.find_first_not_of(' ');
    // Leading spaces are dropped and trailing ones kept; a blank line gives an empty value.
    value = at == std::string_view::npos ? std::string() : std::string(line.substr(at));
    return true;
  }

  bool Fail(const std::string& reason) {
    Error = "line " + std::to_string(LineNumber) + ": " + reason;
    return false;
  }

  std::string Error;

 private:
  bool Next(std::string_view& line) {
    // Counted before the end check, so "the script ends too early" names the line that was
    // missing.
    ++LineNumber;
    if (Position >= Text.size()) return Fail("the script ends too early");
    const size_t end = Text.find('\n', Position);
    line = Text.substr(Position, (end == std::string_view::npos ? Text.size() : end) - Position);
    Position = end == std::string_view::npos ? Text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  }

  std::string_view Text;
  size_t Position = 0;
  int LineNumber = 0;
};

// The last button is the exit one, with a third number line for its waiting place and a waiting
// picture; any other button has an action line instead and waits in its normal place with its
// normal picture.
bool ReadButton(TLineReader& in, bool last, TScriptButton& b) {
  int hover[4], place[4], wait[4];
  if (!in.Numbers(hover, 4) || !in.Numbers(place, 4)) return false;
  if (last && !in.Numbers(wait, 4)) return false;
  b.HoverX = hover[0], b.HoverY = hover[1];
  b.X = place[0], b.Y = place[1];
  b.Width = std::clamp(place[2], 0, ShareButtonTexture);
  b.Height = std::clamp(place[3], 0, ShareButtonTexture);
  if (!in.Text1(b.NormalFile) || !in.Text1(b.HoverFile)) return false;
  if (last) {
    if (!in.Text1(b.WaitFile)) return false;
    b.WaitX = wait[0], b.WaitY = wait[1];
    b.Action = "exit";
  } else {
    if (!in.Text1(b.Action)) return false;
    b.WaitFile = b.NormalFile;
    b.WaitX = b.X, b.WaitY = b.Y;
  }
  return true;
}

}  // namespace

bool ReadShareScript(std::string_view text, TShareScript& out, std::string* error) {
  out = TShareScript{};
  TLineReader in(text);
  TShareScript s;
  int count = 0;
  bool ok = in.Numbers(&count, 1);
  if (ok && (count < 0 || count > MaxShareButtons))
    ok = in.Fail("between 0 and " + std::to_string(MaxShareButtons) + " buttons, not " + std::to_string(count));
  ok = ok && in.Text1(s.BackgroundFile);
  for (int i = 0; ok && i < count; ++i) {
    TScriptButton button;
    ok = ReadButton(in, i == count - 1, button);
    if (ok) s.Buttons.push_back(std::move(button));
  }
  int centre[2], seconds = 0, colour[3];
  ok = ok && in.Numbers(centre, 2) && in.Numbers(&seconds, 1) && in.Numbers(colour, 3);
  std::string fixed;
  ok = ok && in.Text1(fixed);
  // Only the exact text TRUE fixes the size and brings one more line; any other text reads none.
  s.FixedTextSize = fixed == "TRUE";
  if (ok && s.FixedTextSize) ok = in.Numbers(&s.TextSize, 1);
  if (!ok) {
    if (error) *error = in.Error;
    return false;
  }
  s.TextX = centre[0], s.TextY = centre[1];
  // Seconds become tenths: 5 gives 50.
  s.Countdown = std::clamp(seconds, 0, MaxCountdownSeconds) * 10;
  // Each channel keeps its low byte, the first in the lowest: 10 20 30 gives 0xFF1E140A.
  s.TextColor = uint32_t(colour[0] & 0xFF) | uint32_t(colour[1] & 0xFF) << 8 | uint32_t(colour[2] & 0xFF) << 16 |
                0xFF000000u;
  s.TextSize = std::clamp(s.TextSize, 0, MaxShareTextSize);
  out = std::move(s);
  return true;
}

std::vector<std::string> ScriptFiles(const TShareScript& script) {
  std::vector<std::string> files{script.BackgroundFile};
  for (size_t i = 0; i < script.Buttons.size(); ++i) {
    const TScriptButton& b = script.Buttons[i];
    files.push_back(b.NormalFile);
    files.push_back(b.HoverFile);
    // The other buttons' action is listed as a file.
    files.push_back(i + 1 == script.Buttons.size() ? b.WaitFile : b.Action);
  }
  return files;
}

}  // namespace pd
