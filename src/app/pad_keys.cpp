#include "app/pad_keys.h"

#include "app/screen_states.h"
#include "platform/key_codes.h"

namespace pd {
namespace {

// The key bound to an action (0 walk left, 1 right, 2 jump, 3 fire); 0 when the binding is
// missing or outside the key codes (a damaged settings file).
uint8_t BoundKey(const TGameGlobals& game, int action) {
  if (action >= game.KeyCount || action >= int(game.KeyCodes.size())) return 0;
  const int code = game.KeyCodes[size_t(action)];
  return code > 0 && code < 256 ? uint8_t(code) : 0;
}

}  // namespace

uint8_t PadKey(TPadButton button, bool inPlay, const TGameGlobals& game) {
  if (inPlay) {
    switch (button) {
      case TPadButton::Left: return BoundKey(game, 0);
      case TPadButton::Right: return BoundKey(game, 1);
      case TPadButton::A: return BoundKey(game, 2);
      case TPadButton::X: return BoundKey(game, 3);
      case TPadButton::Start: return vkF1;
      case TPadButton::Back: return vkEscape;
      default: return 0;  // up and down mean nothing to the farmer
    }
  }
  switch (button) {
    case TPadButton::Up: return vkUp;
    case TPadButton::Down: return vkDown;
    case TPadButton::Left: return vkLeft;
    case TPadButton::Right: return vkRight;
    case TPadButton::A: return vkReturn;
    case TPadButton::B: case TPadButton::Back: return vkEscape;
    default: return 0;
  }
}

bool PadDrivesPlay(uint8_t screenState) {
  return screenState == Playing || screenState == LevelCaption || screenState == Paused;
}

bool TPadKeys::Holds(uint8_t key) const {
  for (uint8_t sent : Sent)
    if (sent == key) return true;
  return false;
}

uint8_t TPadKeys::Press(TPadButton button, uint8_t key) {
  uint8_t& sent = Sent[size_t(button)];
  if (sent) return 0;  // already held
  const bool pressed = key && Holds(key);
  sent = key;
  return pressed ? 0 : key;
}

uint8_t TPadKeys::Release(TPadButton button) {
  uint8_t& sent = Sent[size_t(button)];
  const uint8_t key = sent;
  sent = 0;
  return key && !Holds(key) ? key : 0;
}

}  // namespace pd
