#include "screens/settings_file.h"

#include <algorithm>
#include <vector>

#include "screens/text_encoder.h"

namespace pd {
namespace {

constexpr char Padding = '%';
// Follows a text that itself ends in "%" (or in the mark): the reader drops the padding up to
// it, then the mark. No text a player can type holds a zero byte.
constexpr char EndMark = '\0';
constexpr size_t PadText = 5, PadNumber = 10, PadProfile = 10;
constexpr std::string_view LineEnd = "\r\n";

std::string Number(int value) { return EncodeSettingsField(std::to_string(value), PadNumber); }
std::string Flag(bool value) { return EncodeText(value ? "true" : "false"); }

// The file's lines, decoded one at a time in order.
class TFieldReader {
 public:
  explicit TFieldReader(std::string_view bytes) {
    while (!bytes.empty()) {
      const size_t end = bytes.find('\n');
      if (end == std::string_view::npos) {
        Damaged = true;  // a line cut off before its end is not read
        break;
      }
      std::string_view line = bytes.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      Lines.push_back(line);
      bytes.remove_prefix(end + 1);
    }
  }
  size_t Count() const { return Lines.size(); }
  size_t Position() const { return Next; }
  bool AtEnd() const { return Next >= Lines.size(); }
  // The next field's text; false (and Damaged) when the file has ended.
  bool Text(std::string& out) {
    if (AtEnd()) return Fail();
    out = DecodeSettingsField(Lines[Next++]);
    return true;
  }
  // The next field as a decimal number; false (and Damaged) when it is missing or not a number.
  bool Int(int& out) {
    std::string text;
    if (!Text(text)) return false;
    return ParseAt(text, out) || Fail();
  }
  // Whether the line `index` holds a number, without moving on.
  bool PeekInt(size_t index, int& out) const {
    return index < Lines.size() && ParseAt(DecodeSettingsField(Lines[index]), out);
  }
  void Skip(size_t lines) { Next = std::min(Lines.size(), Next + lines); }
  bool Fail() {
    Damaged = true;
    return false;
  }
  bool Damaged = false;

 private:
  static bool ParseAt(const std::string& text, int& out) {
    std::optional<int> value = ParseScore(text);
    if (value) out = *value;
    return value.has_value();
  }
  std::vector<std::string_view> Lines;
  size_t Next = 0;
};

void ReadFlag(TFieldReader& in, bool& flag) {
  std::string text;
  if (!in.Text(text)) return;
  // "true" is not padded and comes back with a zero byte in front.
  if (text == "false") flag = false;
  else if (text == "true" || text == std::string_view("\0true", 5)) flag = true;
  else in.Fail();
}

void ReadVolume(TFieldReader& in, int& volume) {
  int value = 0;
  if (!in.Int(value)) return;
  volume = std::clamp(value, 0, MaxVolume) / VolumeStep * VolumeStep;
  if (volume != value) in.Fail();
}

void ReadHighScores(TFieldReader& in, THighScoreTables& tables) {
  for (THighScoreTable& table : tables) {
    for (THighScoreEntry& entry : table) {
      std::string name, score;
      // An empty line keeps the default row's field.
      if (in.Text(name) && !name.empty()) entry.Name = name;
      if (in.Text(score) && !score.empty()) {
        if (std::optional<int> value = ParseScore(score)) entry.Score = std::to_string(*value);
        else in.Fail();
      }
    }
  }
}

// How many profile lines follow the current-profile line. A count that is not a number or out
// of range is taken from the file's shape instead when exactly that shape fits: the key count
// right after the names, followed by that many key lines to the end of the file.
int ProfileLines(const TFieldReader& in, bool countRead, int count) {
  if (countRead && count >= 0 && count <= MaxProfiles) return count;
  for (int p = 0; p <= MaxProfiles; ++p) {
    int keys = 0;
    const size_t keyCountLine = in.Position() + size_t(p);
    if (in.PeekInt(keyCountLine, keys) && keys >= 0 && keyCountLine + 1 + size_t(keys) == in.Count()) return p;
  }
  return countRead ? std::clamp(count, 0, MaxProfiles) : 0;
}

void ReadProfiles(TFieldReader& in, TSettings& s) {
  int count = 0, current = 0;
  const bool countRead = in.Int(count);
  const bool currentRead = in.Int(current);
  const int lines = ProfileLines(in, countRead, count);
  if (lines != count) in.Fail();
  s.PlayerCount = 0;
  for (int i = 0; i < lines; ++i) {
    if (!in.Text(s.PlayerNames[size_t(i)])) break;  // the file ended: the profiles read so far
    s.PlayerCount = i + 1;
  }
  s.CurrentPlayer = 0;
  if (s.PlayerCount > 0) {
    if (currentRead && current >= 0 && current < s.PlayerCount) s.CurrentPlayer = current;
    else in.Fail();
  }
}

// The bindings are all or nothing: a count the game cannot use, a code that is no key, or two
// actions on one key give back the default bindings.
void ReadKeys(TFieldReader& in, TSettings& s) {
  const TSettings defaults;
  int count = 0;
  if (!in.Int(count)) return;
  if (count < ActionKeyCount || count > MaxKeyCodes) {
    in.Fail();
    in.Skip(size_t(std::max(count, 0)));
    return;
  }
  std::array<int, MaxKeyCodes> codes{};
  std::array<bool, 256> used{};
  for (int i = 0; i < count; ++i) {
    int code = 0;
    if (!in.Int(code)) return;
    if (code < 1 || code > 255 || used[size_t(code)]) {
      in.Fail();
      in.Skip(size_t(count - i - 1));
      return;
    }
    used[size_t(code)] = true;
    codes[size_t(i)] = code;
  }
  s.KeyCount = count;
  s.KeyCodes = codes;
}

}  // namespace

std::string EncodeSettingsField(std::string_view text, size_t padding) {
  std::string padded(text);
  if (!padded.empty() && (padded.back() == Padding || padded.back() == EndMark)) padded += EndMark;
  if (padding > 0)
    while (padded.size() % padding != 0) padded += Padding;
  return EncodeText(padded);
}

std::string DecodeSettingsField(std::string_view line) {
  std::string text = DecodeText(line);
  while (!text.empty() && text.back() == Padding) text.pop_back();
  if (!text.empty() && text.back() == EndMark) text.pop_back();
  return text;
}

std::string SaveSettingsFile(const TSettings& s) {
  std::vector<std::string> lines;
  lines.push_back(Flag(s.FullScreen));
  lines.push_back(Flag(s.Antialias));
  lines.push_back(Number(s.MusicVolume));
  lines.push_back(Number(s.EffectsVolume));
  lines.push_back(EncodeSettingsField(s.PlayerCountry, PadText));
  lines.push_back(EncodeSettingsField(s.PlayerName, PadText));
  for (const THighScoreTable& table : s.HighScoreTables)
    for (const THighScoreEntry& entry : table) {
      lines.push_back(EncodeSettingsField(entry.Name, PadText));
      lines.push_back(EncodeSettingsField(entry.Score, PadText));
    }
  const int count = std::clamp(s.PlayerCount, 0, MaxProfiles);
  lines.push_back(Number(count));
  lines.push_back(Number(s.CurrentPlayer));
  for (int i = 0; i < count; ++i) lines.push_back(EncodeSettingsField(s.PlayerNames[size_t(i)], PadProfile));
  const int keys = std::clamp(s.KeyCount, 0, MaxKeyCodes);
  lines.push_back(Number(keys));
  for (int i = 0; i < keys; ++i) lines.push_back(Number(s.KeyCodes[size_t(i)]));
  std::string bytes;
  for (const std::string& line : lines) bytes.append(line).append(LineEnd);
  return bytes;
}

TLoadedSettings LoadSettingsFile(std::string_view bytes) {
  TLoadedSettings result;
  TSettings& s = result.Settings;
  TFieldReader in(bytes);
  ReadFlag(in, s.FullScreen);
  ReadFlag(in, s.Antialias);
  ReadVolume(in, s.MusicVolume);
  ReadVolume(in, s.EffectsVolume);
  in.Text(s.PlayerCountry);
  in.Text(s.PlayerName);
  ReadHighScores(in, s.HighScoreTables);
  ReadProfiles(in, s);
  ReadKeys(in, s);
  if (!in.AtEnd()) in.Fail();  // lines nobody wrote
  result.Damaged = in.Damaged;
  return result;
}

}  // namespace pd
