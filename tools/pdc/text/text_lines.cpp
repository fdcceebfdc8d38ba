/*
 * Helpers shared by the text source parsers. They split text into numbered, comment-free, trimmed
 * lines, then into words, section headers, key/value pairs, numbers and notes. Every returned view
 * points into the caller's text, which must outlive it. The number parsers accept a leading plus
 * and reject any trailing character.
 */
#include "pdc/text/text_lines.h"

#include <charconv>
#include <cmath>

namespace pdc {

std::string_view Trim(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r");
  // A blank string gives an empty view.
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::vector<TLine> SplitLines(std::string_view text) {
  std::vector<TLine> lines;
  int number = 0;
  size_t pos = 0;
  // The loop uses <= so a last line without a newline is read. Text ending in a newline yields a
  // final empty piece, which is dropped.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    // Every line is counted, blank and comment lines too, so numbers match the file.
    ++number;
    std::string_view line = text.substr(pos, end - pos);
    // A comment starts with "#" at the line's start or after a space, so sharps ("F#5") stay notes.
    for (size_t i = 0; i < line.size(); ++i)
      if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
        line = line.substr(0, i);
        break;
      }
    line = Trim(line);
    if (!line.empty()) lines.push_back({number, line});
    pos = end + 1;
  }
  return lines;
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

bool SectionHeader(std::string_view line, std::vector<std::string_view>& words) {
  // "[]" is still a header, with no words.
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return false;
  words = Words(line.substr(1, line.size() - 2));
  return true;
}

bool SplitKeyValue(std::string_view line, std::string_view& key, std::string_view& value) {
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  // Only the first '=' splits, so a value may contain '='; "a =" and "= 1" both fail.
  return !key.empty() && !value.empty();
}

bool ParseNumber(std::string_view s, double& out) {
  // from_chars rejects a leading plus, so it is skipped here; "+-1" therefore reads as -1.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // Infinity and NaN are refused.
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool ParseInt(std::string_view s, int& out) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool ParseYesNo(std::string_view s, bool& out) {
  if (s == "yes") return out = true, true;
  if (s == "no") return out = false, true;
  return false;
}

std::string LineError(int line, const std::string& message) {
  return "line " + std::to_string(line) + ": " + message;
}

bool ParseNote(std::string_view s, int& index) {
  // The semitones above C for each letter.
  static constexpr int Steps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.size() < 2 || s.size() > 3 || s[0] < 'A' || s[0] > 'G') return false;
  int semitone = Steps[s[0] - 'A'];
  size_t i = 1;
  if (s.size() == 3) {
    if (s[1] == '#') semitone += 1;
    else if (s[1] == 'b') semitone -= 1;
    else return false;
    i = 2;
  }
  if (s[i] < '0' || s[i] > '7') return false;
  // For "F#5": octave 5 gives 60, F adds 5 and the sharp adds 1, so 66. "Cb0" gives -1 and is
  // refused below.
  index = (s[i] - '0') * 12 + semitone;
  return index >= 0 && index < 96;
}

double NoteFrequency(double index) {
  // A4 is 4 × 12 + 9 = 57, and each semitone multiplies by the twelfth root of 2, so index 69
  // gives 880.
  constexpr double A4 = 57;
  return 440.0 * std::pow(2.0, (index - A4) / 12);
}

}  // namespace pdc
