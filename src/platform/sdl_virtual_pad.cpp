/*
 * Plugs a virtual joystick with the game-controller layout into SDL, then drives its buttons and
 * left stick. Attach first detaches any earlier device. It then attaches and opens the new one,
 * keeping the open handle and its instance id. The setters do nothing until Attach has succeeded.
 * Detach closes the handle and unplugs the device it finds by that id.
 */
#include "platform/sdl_virtual_pad.h"

#include <SDL.h>

#include <algorithm>

namespace pd {
namespace {

// Maps the game's buttons to SDL controller button numbers; a value not listed gives
// SDL_CONTROLLER_BUTTON_INVALID.
int SdlButton(TPadButton b) {
  switch (b) {
    case TPadButton::Up: return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case TPadButton::Down: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case TPadButton::Left: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case TPadButton::Right: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case TPadButton::A: return SDL_CONTROLLER_BUTTON_A;
    case TPadButton::B: return SDL_CONTROLLER_BUTTON_B;
    case TPadButton::X: return SDL_CONTROLLER_BUTTON_X;
    case TPadButton::Y: return SDL_CONTROLLER_BUTTON_Y;
    case TPadButton::Start: return SDL_CONTROLLER_BUTTON_START;
    case TPadButton::Back: return SDL_CONTROLLER_BUTTON_BACK;
  }
  return SDL_CONTROLLER_BUTTON_INVALID;
}

// The virtual joystick's buttons and axes are numbered in the order of the bits set in its
// masks; with every bit from 0 up set, they are numbered as the controller's own.
constexpr int ButtonCount = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
// The axis enum starts at 0, so its MAX value is the number of axes.
constexpr int AxisCount = SDL_CONTROLLER_AXIS_MAX;

}  // namespace

bool TSdlVirtualPad::Attach(std::string& error) {
  Detach();
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = AxisCount;
  desc.nbuttons = ButtonCount;
  // Bits 0 up to ButtonCount - 1 are set, so joystick button n is controller button n; fifteen
  // buttons give 0x7FFF.
  desc.button_mask = (1u << ButtonCount) - 1;
  desc.axis_mask = (1u << AxisCount) - 1;
  desc.name = "Plot Defender virtual pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) {
    error = SDL_GetError();
    return false;
  }
  Joystick = SDL_JoystickOpen(index);
  if (!Joystick) {
    error = SDL_GetError();
    // The device is attached but could not be opened, so it is unplugged and a failed Attach
    // leaves nothing behind.
    SDL_JoystickDetachVirtual(index);
    return false;
  }
  Id = SDL_JoystickInstanceID(Joystick);
  return true;
}

void TSdlVirtualPad::Detach() {
  if (!Joystick) return;
  SDL_JoystickClose(Joystick);
  Joystick = nullptr;
  // Device indices shift as joysticks come and go, so the index is looked up again by the instance
  // id kept from Attach.
  for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == Id) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
  Id = -1;
}

void TSdlVirtualPad::SetButton(TPadButton button, bool down) {
  if (Joystick) SDL_JoystickSetVirtualButton(Joystick, SdlButton(button), down ? SDL_PRESSED : SDL_RELEASED);
}

void TSdlVirtualPad::SetStick(int x, int y) {
  if (!Joystick) return;
  // Clamping before the Sint16 cast keeps an out-of-range value at the stick's end instead of
  // wrapping: 40000 becomes 32767.
  SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_LEFTX, Sint16(std::clamp(x, -32768, 32767)));
  SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_LEFTY, Sint16(std::clamp(y, -32768, 32767)));
}

}  // namespace pd
