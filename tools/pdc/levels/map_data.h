#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pdc {

// A level map in file order (the game's reader stores the lists reversed; this is the file).
struct TMapBlock {
  int32_t X = 0, Y = 0, Z = 0, Kind = 0;
  std::string Image;
};
struct TMapFruit {
  int32_t X = 0, Y = 0, Z = 0, Kind = 0, Extra = 0;
};
struct TMapPathPoint {
  int32_t X = 0, Y = 0;
  bool operator==(const TMapPathPoint&) const = default;
};
// Kind -1: the player's start (Step < 0 faces left); otherwise a monster's kind byte.
struct TMapWalker {
  int32_t X = 0, Y = 0, Z = 0, Kind = 0, Step = 0;
  std::vector<TMapPathPoint> Points;
};

struct TMapData {
  std::string Title;  // code page 1251
  int32_t Width = 800, Height = 600;
  std::vector<std::string> Params;
  std::string Background;
  std::vector<TMapBlock> Blocks;
  std::vector<TMapFruit> Fruits;
  std::vector<TMapWalker> Walkers;
};

constexpr int32_t PlayerEntryKind = -1;

// The map file's bytes. False (with a reason) when a value does not fit its field: a string
// over 255 bytes or a path of more than 255 points.
bool WriteMapBytes(const TMapData& map, std::vector<uint8_t>& out, std::string& error);

// Reads a map strictly: every count must be non-negative and fit in the bytes that follow,
// nothing may follow the last entry, and the parameters must be usable by the game (at least
// three, the first a whole number). False with a reason naming the offset otherwise.
bool ReadMapStrict(const std::vector<uint8_t>& bytes, TMapData& map, std::string& error);

}  // namespace pdc
