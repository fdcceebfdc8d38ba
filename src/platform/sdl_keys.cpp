/*
 * Translates SDL keyboard input into the Windows virtual-key codes and shift bits the game works
 * with. VirtualKeyFromSdl takes Latin letters from the keycode, which follows the layout, and
 * every other key from its scancode, which is its physical position. Keys with no code give 0,
 * which the host drops.
 */
#include "platform/sdl_keys.h"

#include "platform/key_codes.h"

namespace pd {
namespace {

uint8_t FromScancode(SDL_Scancode sc) {
  // These range tests rely on SDL numbering each range in order: SDL_SCANCODE_C is two past A and
  // gives 'C'. SDL puts the 0 key after 9, so it is tested separately.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return uint8_t('A' + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return uint8_t('1' + (sc - SDL_SCANCODE_1));
  if (sc == SDL_SCANCODE_0) return '0';
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return uint8_t(vkF1 + (sc - SDL_SCANCODE_F1));
  // The keypad works the same way: KP_1..KP_9 are in order and KP_0 comes after them, so KP_3
  // gives vkNumpad0 + 3.
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return uint8_t(vkNumpad0 + 1 + (sc - SDL_SCANCODE_KP_1));
  switch (sc) {
    case SDL_SCANCODE_KP_0: return vkNumpad0;
    case SDL_SCANCODE_KP_MULTIPLY: return vkMultiply;
    case SDL_SCANCODE_KP_PLUS: return vkAdd;
    case SDL_SCANCODE_KP_MINUS: return vkSubtract;
    case SDL_SCANCODE_KP_PERIOD: return vkDecimal;
    case SDL_SCANCODE_KP_DIVIDE: return vkDivide;
    // Keypad Enter and the main Return key give the same code, so the game cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER: return vkReturn;
    case SDL_SCANCODE_RETURN: return vkReturn;
    case SDL_SCANCODE_ESCAPE: return vkEscape;
    case SDL_SCANCODE_BACKSPACE: return vkBack;
    case SDL_SCANCODE_TAB: return vkTab;
    case SDL_SCANCODE_SPACE: return vkSpace;
    // Left and right modifier keys each collapse to one code.
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return vkShift;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return vkControl;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return vkMenu;
    case SDL_SCANCODE_CAPSLOCK: return vkCapital;
    case SDL_SCANCODE_PAUSE: return vkPause;
    case SDL_SCANCODE_INSERT: return vkInsert;
    case SDL_SCANCODE_DELETE: return vkDelete;
    case SDL_SCANCODE_HOME: return vkHome;
    case SDL_SCANCODE_END: return vkEnd;
    case SDL_SCANCODE_PAGEUP: return vkPrior;
    case SDL_SCANCODE_PAGEDOWN: return vkNext;
    case SDL_SCANCODE_LEFT: return vkLeft;
    case SDL_SCANCODE_RIGHT: return vkRight;
    case SDL_SCANCODE_UP: return vkUp;
    case SDL_SCANCODE_DOWN: return vkDown;
    case SDL_SCANCODE_SEMICOLON: return vkOem1;
    case SDL_SCANCODE_EQUALS: return vkOemPlus;
    case SDL_SCANCODE_COMMA: return vkOemComma;
    case SDL_SCANCODE_MINUS: return vkOemMinus;
    case SDL_SCANCODE_PERIOD: return vkOemPeriod;
    case SDL_SCANCODE_SLASH: return vkOem2;
    case SDL_SCANCODE_GRAVE: return vkOem3;
    case SDL_SCANCODE_LEFTBRACKET: return vkOem4;
    case SDL_SCANCODE_BACKSLASH: return vkOem5;
    case SDL_SCANCODE_RIGHTBRACKET: return vkOem6;
    case SDL_SCANCODE_APOSTROPHE: return vkOem7;
    default: return 0;
  }
}

}  // namespace

uint8_t VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode) {
  // Letters follow the keyboard layout where it is Latin, as Windows does; any other layout
  // (Cyrillic among them) falls back to the key's position.
  if (key >= SDLK_a && key <= SDLK_z) return uint8_t('A' + (key - SDLK_a));
  return FromScancode(scancode);
}

// KMOD_SHIFT, KMOD_ALT and KMOD_CTRL each cover both sides; other modifiers, such as GUI and the
// lock keys, are dropped.
uint8_t ShiftFromSdl(uint16_t mod) {
  uint8_t s = 0;
  if (mod & KMOD_SHIFT) s |= ssShift;
  if (mod & KMOD_ALT) s |= ssAlt;
  if (mod & KMOD_CTRL) s |= ssCtrl;
  return s;
}

}  // namespace pd
