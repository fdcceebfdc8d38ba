#pragma once

namespace pd {

class TSpriteEngine;

// Seven "Star" sparks that drift up, fall back and vanish after 2 s: a crate is broken.
void StarBurst(TSpriteEngine& engine, float x, float y);
// Sixteen fading "Star" sparks: a fruit is eaten.
void SprayBurst(TSpriteEngine& engine, float x, float y);
// A fruit (pear or plum) hops out of a broken crate at (x, y).
void DropFruit(TSpriteEngine& engine, float x, float y);

}  // namespace pd
