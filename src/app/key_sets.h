#pragma once
#include <array>
#include <cstdint>

#include "app/game_globals.h"
#include "gui/key_names.h"

namespace pd {

// Whether the key bound to an action (0 walk left, 1 right, 2 jump, 3 fire) is held. A binding
// outside 0..255 (a damaged settings file) or an action beyond KeyCount is never held.
bool ActionKeyHeld(const std::array<uint8_t, 256>& keyDown, const TGameGlobals& game, int action);

// Takes every bound key (the first KeyCount of KeyCodes) out of the free sets, as start-up does
// after the settings are read. At start-up Pause (19) counts as a special key.
void RemoveBoundKeys(const TGameGlobals& game, TKeySet& freeLetterKeys, TKeySet& freeSpecialKeys);

}  // namespace pd
