#pragma once
#include <string>
#include <string_view>

namespace pd {

// A reversible encoder from byte texts (code page 1251) to texts of 32 symbols, 5 bits each.
// Used for the settings file, the score and lives held in memory, and the online payload.
// Decoding is exact when the text length is a multiple of 5 bytes; other lengths come back
// with one zero byte in front, so callers pad their texts.

// The 32 symbols, value 0 first. The score service must use the same order.
inline constexpr std::string_view SymbolAlphabet = "K7QX2MBWR9FHT4CZJ5NPAV8DLYG3SE6U";

std::string EncodeText(std::string_view text);
// Characters outside the alphabet are skipped.
std::string DecodeText(std::string_view symbols);

// The four steps, on texts of "0" and "1", most significant bit first.
std::string TextToBits(std::string_view text);
std::string BitsToSymbols(std::string_view bits);
std::string SymbolsToBits(std::string_view symbols);
std::string BitsToText(std::string_view bits);

}  // namespace pd
