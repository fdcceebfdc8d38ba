#pragma once
#include <array>
#include <string_view>

namespace pd {

inline constexpr std::string_view SparkImage = "Star";
// A broken crate may drop one of these.
inline constexpr std::array<std::string_view, 2> DroppedFruitImages{"Fruit2", "Fruit3"};

class TSpriteEngine;

// Seven "Star" sparks that drift up, fall back and vanish after 2 s: a crate is broken.
void StarBurst(TSpriteEngine& engine, float x, float y);
// Sixteen fading "Star" sparks: a fruit is eaten.
void SprayBurst(TSpriteEngine& engine, float x, float y);
// A fruit (pear or plum) hops out of a broken crate at (x, y).
void DropFruit(TSpriteEngine& engine, float x, float y);

}  // namespace pd
