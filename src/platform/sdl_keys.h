#pragma once
#include <cstdint>

#include <SDL.h>

namespace pd {

// The Windows virtual-key code of an SDL key, or 0 when the game has no code for it.
uint8_t VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode);
// Shift bits (ssShift, ssAlt, ssCtrl) from SDL's modifier state.
uint8_t ShiftFromSdl(uint16_t mod);

}  // namespace pd
