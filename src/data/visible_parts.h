#pragma once
#include "data/image_payload.h"

namespace pd {

// Finds, from the pixels of every pattern, what of a pattern is ever visible, so the game
// draws only that: the box around everything not fully transparent, split into strips when
// most of that box is empty (a foreground with a transparent middle), and whether the picture
// is fully opaque (then it is drawn without blending), and the strips where a large picture is
// solid (what it hides of the picture under it). Sets image.Parts, Opaque and Covers; a picture
// that is visible nearly everywhere keeps no parts (drawn whole).
void FindVisibleParts(TImagePixels& image);

}  // namespace pd
