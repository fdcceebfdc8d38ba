#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pd {

// The score and the lives are never held as plain numbers: the main window keeps only their
// encoded texts. A number is written in decimal, padded with "%" to a multiple of ten
// characters (so it decodes exactly), and encoded.
std::string EncodeNumber(int32_t n);
// The inverse. Raises TGameError when the text does not decode to a number (an empty text,
// for instance: lives that were never stored).
int32_t DecodeNumber(std::string_view encoded);

}  // namespace pd
