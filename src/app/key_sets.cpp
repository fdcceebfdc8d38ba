/*
 * Ties the action bindings in TGameGlobals to key state: bound keys are taken out of the free
 * sets, and an action's key is looked up in the 256-entry held array.
 */
#include "app/key_sets.h"

namespace pd {

void RemoveBoundKeys(const TGameGlobals& game, TKeySet& freeLetterKeys, TKeySet& freeSpecialKeys) {
  // Both bounds apply, so a KeyCount above 21 read from settings stops at the end of KeyCodes.
  for (int i = 0; i < game.KeyCount && i < int(game.KeyCodes.size()); ++i) {
    const int k = game.KeyCodes[size_t(i)];
    // Pause is reset directly in the special set rather than being passed to TakeKey.
    if (k == 19) freeSpecialKeys.reset(19);
    else TakeKey(k, {&freeLetterKeys, &freeSpecialKeys});
  }
}

bool ActionKeyHeld(const std::array<uint8_t, 256>& keyDown, const TGameGlobals& game, int action) {
  if (action < 0 || action >= game.KeyCount || action >= int(game.KeyCodes.size())) return false;
  const int code = game.KeyCodes[size_t(action)];
  return code >= 0 && code < int(keyDown.size()) && keyDown[size_t(code)] != 0;
}

}  // namespace pd
