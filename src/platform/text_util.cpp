/*
 * Converts text between UTF-8 and code page 1251 through one table of the 128 upper-half bytes,
 * and changes the letter case of code page 1251 bytes. Decoding gathers each UTF-8 sequence into a
 * code point and looks it up in the table; encoding reads a byte's code point from the table and
 * writes it as one to three UTF-8 bytes. The case functions shift fixed byte ranges by 32, and the
 * comparison and the lower-casing of whole strings build on LowerCp1251.
 */
#include "platform/text_util.h"

#include <array>
#include <cstdint>

namespace pd {
namespace {

// Unicode code points of bytes 0x80..0xFF in code page 1251 (0 = undefined byte 0x98).
constexpr std::array<uint16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

char FromCodePoint(uint32_t cp) {
  if (cp < 0x80) return char(cp);
  // A linear search over the 128 entries: a code point found at index i becomes byte 0x80 + i, and
  // one not in the table, including any from a four-byte sequence, becomes '?'.
  for (size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == cp && cp != 0) return char(0x80 + i);
  return '?';
}

// Writes at most three bytes, since its callers pass table entries or 0xFFFD, all below 0x10000;
// for example 0xFFFD gives EF BF BD.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string Utf8ToCp1251(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0;
    size_t len = 1;
    if (c < 0x80) cp = c;
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
    else { out += '?'; ++i; continue; }
    // A sequence cut off by the end of the text yields one '?' and ends the conversion.
    if (i + len > s.size()) { out += '?'; break; }
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      // Each continuation byte adds six bits: D0 90 starts from 0x10 and gives (0x10 << 6) | 0x10
      // = 0x410.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // On a bad continuation byte only the lead byte is skipped, so the bytes after it are read
    // again as the start of new sequences.
    if (!ok) { out += '?'; ++i; continue; }
    out += FromCodePoint(cp);
    i += len;
  }
  return out;
}

std::string Cp1251ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size() * 2);
  for (unsigned char c : s) {
    if (c < 0x80) out += char(c);
    else AppendUtf8(out, kHigh[c - 0x80] ? kHigh[c - 0x80] : 0xFFFD);
  }
  return out;
}

char LowerCp1251(char ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  if (c >= 'A' && c <= 'Z') return char(c + 32);
  if (c >= 0xC0 && c <= 0xDF) return char(c + 32);  // А..Я
  if (c == 0xA8) return char(0xB8);                 // Ё
  return ch;
}

char UpperCp1251(char ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  if (c >= 'a' && c <= 'z') return char(c - 32);
  if (c >= 0xE0) return char(c - 32);  // а..я
  if (c == 0xB8) return char(0xA8);
  return ch;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerCp1251(a[i]) != LowerCp1251(b[i])) return false;
  return true;
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowerCp1251(c);
  return out;
}

}  // namespace pd
