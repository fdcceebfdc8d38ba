/*
 * Encodes and decodes the texts the score and lives are kept in. EncodeNumber writes the number in
 * decimal and pads it with '%' to a multiple of ten characters before EncodeText. DecodeNumber
 * strips that padding after DecodeText and parses what is left strictly.
 */
#include "level/score_lives.h"

#include <charconv>

#include "platform/game_error.h"
#include "screens/text_encoder.h"

namespace pd {
namespace {
constexpr char PadChar = '%';
constexpr size_t PadTo = 10;
}  // namespace

std::string EncodeNumber(int32_t n) {
  std::string t = std::to_string(n);
  while (t.size() % PadTo != 0) t.push_back(PadChar);
  return EncodeText(t);
}

int32_t DecodeNumber(std::string_view encoded) {
  std::string t = DecodeText(encoded);
  while (!t.empty() && t.back() == PadChar) t.pop_back();
  int32_t value = 0;
  const char* begin = t.data();
  const char* end = t.data() + t.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // An empty text or trailing characters raise an error instead of yielding zero or a partial
  // number.
  if (t.empty() || ec != std::errc() || ptr != end)
    throw TGameError("'" + t + "' is not a valid integer value");
  return value;
}

}  // namespace pd
