#pragma once
#include <string>
#include <string_view>

namespace pd {

// Texts inside the game are code page 1251 bytes; source literals and the OS speak UTF-8.
std::string Utf8ToCp1251(std::string_view utf8);  // unmappable characters become '?'
std::string Cp1251ToUtf8(std::string_view cp1251);
// Short form for literals: L1251("Пауза").
inline std::string L1251(std::string_view utf8) { return Utf8ToCp1251(utf8); }

// Letter case of code page 1251 (Latin and Cyrillic).
char LowerCp1251(char c);
char UpperCp1251(char c);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string LowerCase(std::string_view s);

}  // namespace pd
