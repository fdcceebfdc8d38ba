#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pdc {

// Little-endian bytes for the audio file formats.
struct TByteWriter {
  std::string Bytes;
  void U8(uint8_t v) { Bytes.push_back(char(v)); }
  void U16(uint16_t v) {
    U8(uint8_t(v));
    U8(uint8_t(v >> 8));
  }
  void U32(uint32_t v) {
    U16(uint16_t(v));
    U16(uint16_t(v >> 16));
  }
  void Text(std::string_view s) { Bytes.append(s); }
  // Text cut or padded with zeros to exactly n bytes.
  void Fixed(std::string_view s, size_t n) {
    s = s.substr(0, n);
    Bytes.append(s);
    Bytes.append(n - s.size(), '\0');
  }
};

}  // namespace pdc
