#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pd {

struct TBlockInfo {
  int32_t X = 0, Y = 0, Z = 0, Kind = 0;
  std::string ImageName;
};

struct TFruitInfo {
  int32_t X = 0, Y = 0, Z = 0, Kind = 0, Extra = 0;
};

struct TMapPoint {
  int32_t X = 0, Y = 0;
  bool operator==(const TMapPoint&) const = default;
};

// Kind -1 marks the player's start entry; otherwise the monster's kind byte.
struct TEnemyInfo {
  int32_t X = 0, Y = 0, Z = 0, Kind = 0, Step = 0;
  std::vector<TMapPoint> Points;
};

// Reads a level map ("data\levelN.map"). Blocks, fruit, monsters and each monster's points are
// stored from the last slot backwards: the first entry of the file ends up at the highest index.
// The order decides the order in which the level creates its objects.
//
// The reader checks no values (the level does), but it reports a file that ends early: a
// field, or an entry a count promises, that the file does not hold. Counts are bounded by the
// bytes actually left, so a huge count cannot exhaust memory; a negative count reads as none.
class TMapLoader {
 public:
  static constexpr int32_t DefaultWidth = 800, DefaultHeight = 600;

  TMapLoader() { Clear(); }

  std::string Title;
  int32_t Width = DefaultWidth, Height = DefaultHeight;
  std::vector<std::string> Params;
  std::string BackgroundName;
  std::vector<TBlockInfo> Blocks;
  std::vector<TFruitInfo> Fruits;
  std::vector<TEnemyInfo> Monsters;

  // Why the last load failed ("the file ends inside the blocks"), empty after a good one.
  std::string Error;

  void Clear();
  // False when the file cannot be read or ends early (Error says which); what was read up to
  // there stays in the lists. Does not clear first.
  bool Load(std::string_view fileName);
  // The same from bytes in memory.
  bool LoadFromMemory(const uint8_t* data, size_t size);
};

}  // namespace pd
