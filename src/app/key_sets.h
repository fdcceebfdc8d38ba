#pragma once
#include <bitset>

#include "app/game_globals.h"

namespace pd {

using TKeySet = std::bitset<256>;

// Codes shown as their own character: apostrophe, '*' to '9', ';', '=', 'A' to ']', '`'.
TKeySet CharKeySet();
// Tab, Shift, Ctrl, Pause, Space, PageUp, PageDown, End, Home, the arrows, Insert, Delete.
TKeySet SpecialKeySet();

// Takes every bound key (the first KeyCount of KeyCodes) out of the free sets, as start-up does
// after the settings are read. At start-up Pause (19) counts as a special key.
void RemoveBoundKeys(const TGameGlobals& game, TKeySet& freeLetterKeys, TKeySet& freeSpecialKeys);

}  // namespace pd
