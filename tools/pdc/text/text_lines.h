#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pdc {

// The shared shape of the text sources (sounds, songs, particle effects): lines, "#" comments (at a line's start or
// after a space), "[section args]" headers and "key = value" settings.
struct TLine {
  int Number = 0;         // 1-based
  std::string_view Text;  // trimmed, comment removed, never empty
};

std::vector<TLine> SplitLines(std::string_view text);
std::string_view Trim(std::string_view s);
std::vector<std::string_view> Words(std::string_view s);
// "[instrument lead]" gives true with the words inside ("instrument", "lead").
bool SectionHeader(std::string_view line, std::vector<std::string_view>& words);
bool SplitKeyValue(std::string_view line, std::string_view& key, std::string_view& value);
bool ParseNumber(std::string_view s, double& out);
bool ParseInt(std::string_view s, int& out);
bool ParseYesNo(std::string_view s, bool& out);
std::string LineError(int line, const std::string& message);

// Notes are written as letter, optional sharp "#" or flat "b", octave 0..7: "C4" is middle C.
// The index counts semitones from C0.
bool ParseNote(std::string_view s, int& index);
double NoteFrequency(double index);

}  // namespace pdc
