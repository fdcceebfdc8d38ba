/*
 * Appends map fields to Bytes in the order they are called, and each method returns the builder,
 * so a whole file is written as one chain. Integers go in as four little-endian bytes and strings
 * as a one-byte length followed by their characters. Header, Block, Fruit and Monster combine
 * these into the records the map tests feed to the loader.
 */
#pragma once
// Builds level map bytes for the tests, field by field.
#include <cstdint>
#include <string>
#include <vector>

namespace pd::test {

class TMapBytes {
 public:
  std::vector<uint8_t> Bytes;

  TMapBytes& Int(int32_t v) {
    // Low byte first: 800 becomes 20 03 00 00.
    for (int i = 0; i < 4; ++i) Bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    return *this;
  }
  TMapBytes& Byte(uint8_t v) {
    Bytes.push_back(v);
    return *this;
  }
  TMapBytes& Str(const std::string& s) {
    // The length takes one byte, so strings must stay under 256 characters.
    Bytes.push_back(uint8_t(s.size()));
    Bytes.insert(Bytes.end(), s.begin(), s.end());
    return *this;
  }
  TMapBytes& Header(const std::vector<std::string>& params, const std::string& background) {
    Str("Test").Int(800).Int(600).Int(int32_t(params.size()));
    for (const auto& p : params) Str(p);
    return Str(background);
  }
  TMapBytes& Block(int32_t x, int32_t y, int32_t z, int32_t kind, const std::string& image) {
    return Int(x).Int(y).Int(z).Int(kind).Str(image);
  }
  TMapBytes& Fruit(int32_t x, int32_t y, int32_t z, int32_t kind) { return Int(x).Int(y).Int(z).Int(kind).Int(0); }
  TMapBytes& Monster(int32_t x, int32_t y, int32_t z, int32_t kind, int32_t step,
                     const std::vector<std::pair<int32_t, int32_t>>& points) {
    Int(x).Int(y).Int(z).Int(kind).Int(step).Byte(uint8_t(points.size()));
    for (auto [px, py] : points) Int(px).Int(py);
    return *this;
  }
};

}  // namespace pd::test
