#include "app/key_sets.h"


namespace pd {

TKeySet CharKeySet() {
  TKeySet s;
  s.set(39);
  for (int k = 42; k <= 57; ++k) s.set(size_t(k));
  s.set(59);
  s.set(61);
  for (int k = 65; k <= 93; ++k) s.set(size_t(k));
  s.set(96);
  return s;
}

TKeySet SpecialKeySet() {
  TKeySet s;
  for (int k : {9, 16, 17, 19, 45, 46}) s.set(size_t(k));
  for (int k = 32; k <= 40; ++k) s.set(size_t(k));
  return s;
}

void RemoveBoundKeys(const TGameGlobals& game, TKeySet& freeLetterKeys, TKeySet& freeSpecialKeys) {
  const TKeySet chars = CharKeySet();
  for (int i = 0; i < game.KeyCount && i < int(game.KeyCodes.size()); ++i) {
    int k = game.KeyCodes[size_t(i)];
    bool special = k == 9 || k == 16 || k == 17 || k == 19 || (k >= 32 && k <= 40) || k == 45 || k == 46;
    if (special) {
      if (k >= 0 && k <= 255) freeSpecialKeys.reset(size_t(k));
      continue;
    }
    unsigned char c = static_cast<unsigned char>(k & 0xFF);
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');  // only Latin letters
    if (chars.test(c)) freeLetterKeys.reset(c);
  }
}

bool ActionKeyHeld(const std::array<uint8_t, 256>& keyDown, const TGameGlobals& game, int action) {
  if (action < 0 || action >= game.KeyCount || action >= int(game.KeyCodes.size())) return false;
  const int code = game.KeyCodes[size_t(action)];
  return code >= 0 && code < int(keyDown.size()) && keyDown[size_t(code)] != 0;
}

}  // namespace pd
