#pragma once
#include <array>
#include <cstdint>

#include "app/game_globals.h"
#include "platform/pad_buttons.h"

namespace pd {

// The key a gamepad button stands for. In play (inPlay) the pad drives the farmer's actions
// through the keys bound to them, whatever they are: the d-pad's left and right walk, A jumps,
// X fires; Start is F1 (pause, and on again); Back is Escape. Elsewhere the pad works the
// menus as their keys do: the d-pad is the arrow keys, A is Enter, B and Back are Escape.
// 0 for a button with nothing to do there.
uint8_t PadKey(TPadButton button, bool inPlay, const TGameGlobals& game);

// Whether the pad drives the farmer in this screen state rather than a menu: the level and
// its caption, and the pause over it (so that Start lets it go on).
bool PadDrivesPlay(uint8_t screenState);

// Which key each held pad button pressed, so that its release lets go of that very key even
// when the screen (and with it the button's meaning) changed in between, and so that two
// buttons standing for one key press it once and let it go when the last of them is released.
class TPadKeys {
 public:
  // The key to press for this button now held (0: none, or one already pressed by the pad).
  uint8_t Press(TPadButton button, uint8_t key);
  // The key to let go for this button now released (0: none, or one the pad still holds).
  uint8_t Release(TPadButton button);

 private:
  std::array<uint8_t, PadButtonCount> Sent{};
  bool Holds(uint8_t key) const;
};

}  // namespace pd
