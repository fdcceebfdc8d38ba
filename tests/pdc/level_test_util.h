#pragma once
// Small level sources for the compiler tests: a floor of grass blocks at y 488..520 under
// grid rows a test fills in, plus the lines it adds.
#include <initializer_list>
#include <string>
#include <utility>

namespace pdc::test {

// Grid rows 0..29 (y 8..487): the numbered ones as given, the rest empty.
inline std::string Rows(std::initializer_list<std::pair<int, std::string>> rows = {}) {
  std::string out;
  for (int r = 0; r < 30; ++r) {
    std::string line(50, '.');
    for (const auto& [n, text] : rows)
      if (n == r) line = text + std::string(50 - text.size(), '.');
    out += line + "\n";
  }
  return out;
}

// Walls just outside both edges of the field, from above its top down to the floor.
inline const std::string EdgeWalls = "tile 4 edge_wall at -32,-200\ntile 4 edge_wall at 800,-200\n";

// The floor level without walls at its sides.
inline std::string OpenFloorLevel(const std::string& extra, const std::string& rows = Rows()) {
  return "title Тест\n"
         "background bg_morning\n"
         "clouds cloud1\n"
         "active 1\n"
         "legend G 4 block_grass\n"
         "legend = 1 plank64\n"
         "legend - 1 plank32\n"
         "legend P 2 Spring1\n"
         "legend C 3 crate\n"
         "grid 0 8\n" +
         rows +
         "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG\n"
         "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG\n"
         "end\n" +
         extra;
}

// The floor level closed at both sides; the walls come after the lines a test adds, so that
// those keep their line numbers.
inline std::string FloorLevel(const std::string& extra, const std::string& rows = Rows()) {
  return OpenFloorLevel(extra + EdgeWalls, rows);
}

}  // namespace pdc::test
