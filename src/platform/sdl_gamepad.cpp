/*
 * Turns SDL's game controller events into one virtual pad for the game. Handle sends each
 * controller event to Added, Removed, a button bit update or StickAxis, then Report compares the
 * OR of every open pad's Buttons and Stick bits with what the game was last told, and passes on
 * only the bits that changed. Start comes before any event is handled; Stop closes every
 * controller and clears Reported without telling the game of releases.
 */
#include "platform/sdl_gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace pd {
namespace {

// The button's bit in a 16-bit mask, shifted by its enum value.
uint16_t Bit(TPadButton b) { return uint16_t(1u << unsigned(b)); }

// The game's button for an SDL controller button; false for the ones it does not use.
bool FromSdl(uint8_t sdlButton, TPadButton& out) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = TPadButton::Up; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = TPadButton::Down; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = TPadButton::Left; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = TPadButton::Right; return true;
    case SDL_CONTROLLER_BUTTON_A: out = TPadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = TPadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = TPadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = TPadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_START: out = TPadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = TPadButton::Back; return true;
    default: return false;
  }
}

}  // namespace

bool TSdlGamepads::Start() {
  if (Started) return true;
  // Reads SDL_GAMECONTROLLERCONFIG on top of SDL's own mappings; the controllers already
  // plugged in arrive as added events.
  Started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return Started;
}

void TSdlGamepads::Stop() {
  for (TPad& pad : Pads) SDL_GameControllerClose(pad.Controller);
  Pads.clear();
  Reported = 0;
  if (Started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  Started = false;
}

TSdlGamepads::TPad* TSdlGamepads::Find(int32_t id) {
  auto it = std::find_if(Pads.begin(), Pads.end(), [id](const TPad& p) { return p.Id == id; });
  return it == Pads.end() ? nullptr : &*it;
}

// Opened by device index but tracked by SDL's instance id, the id that button, axis and removal
// events carry.
void TSdlGamepads::Added(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;  // not one SDL can map: the game ignores it
  const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (Find(id)) {  // already open (plugged in before start-up and reported twice)
    SDL_GameControllerClose(controller);
    return;
  }
  Pads.push_back({controller, id, 0, 0});
}

void TSdlGamepads::Removed(int32_t id) {
  auto it = std::find_if(Pads.begin(), Pads.end(), [id](const TPad& p) { return p.Id == id; });
  if (it == Pads.end()) return;
  SDL_GameControllerClose(it->Controller);
  Pads.erase(it);
}

// The stick keeps two thresholds so a direction has a dead band. On X, -20000 (reach 20000 ≥
// 16000) sets Left; -14000 leaves Left as it was; -10000 (below 12000) releases it. The opposite
// direction is always cleared, so crossing the centre never leaves both held.
void TSdlGamepads::StickAxis(TPad& pad, bool vertical, int value) {
  const TPadButton less = vertical ? TPadButton::Up : TPadButton::Left;
  const TPadButton more = vertical ? TPadButton::Down : TPadButton::Right;
  auto set = [&pad](TPadButton b, bool held) {
    if (held) pad.Stick |= Bit(b);
    else pad.Stick &= uint16_t(~Bit(b));
  };
  const int reach = std::abs(value);
  const TPadButton toward = value < 0 ? less : more, away = value < 0 ? more : less;
  set(away, false);
  if (reach >= PressAt) set(toward, true);
  else if (reach < ReleaseBelow) set(toward, false);
}

// Example: held 0b0101 and Reported 0b0001 give changed 0b0100, so one event says bit 2 is now
// pressed. A removed pad's bits are gone from held, so its buttons are reported released.
void TSdlGamepads::Report(TWindowEvents& events) {
  uint16_t held = 0;
  for (const TPad& pad : Pads) held |= pad.Buttons | pad.Stick;
  const uint16_t changed = held ^ Reported;
  Reported = held;
  for (int i = 0; i < PadButtonCount; ++i)
    if (changed & (1u << i)) events.OnPadButton(TPadButton(i), (held & (1u << i)) != 0);
}

bool TSdlGamepads::Handle(const SDL_Event& e, TWindowEvents& events) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Added(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Removed(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      TPad* pad = Find(e.cbutton.which);
      TPadButton b;
      // Events from a controller that was never opened, and buttons the game has no use for,
      // change nothing but are still reported below.
      if (!pad || !FromSdl(e.cbutton.button, b)) break;
      if (e.cbutton.state == SDL_PRESSED) pad->Buttons |= Bit(b);
      else pad->Buttons &= uint16_t(~Bit(b));
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      TPad* pad = Find(e.caxis.which);
      if (!pad) break;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) StickAxis(*pad, false, e.caxis.value);
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) StickAxis(*pad, true, e.caxis.value);
      break;
    }
    default:
      return false;
  }
  // Runs after every controller event, plug-ins and removals included, so a pad pulled out while a
  // button is held releases it at once.
  Report(events);
  return true;
}

}  // namespace pd
