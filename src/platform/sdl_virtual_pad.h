#pragma once
#include <cstdint>
#include <string>

#include "platform/pad_buttons.h"

struct _SDL_Joystick;

namespace pd {

// A game controller that exists only in SDL (its virtual joystick with the standard gamepad
// layout), for the tests and tools that play the game through a pad: plugged in, its buttons
// and left stick set, pulled out. SDL reports it to the game as any controller. Needs SDL's
// controller support started (an opened TSdlHost has it).
class TSdlVirtualPad {
 public:
  TSdlVirtualPad() = default;
  TSdlVirtualPad(const TSdlVirtualPad&) = delete;
  TSdlVirtualPad& operator=(const TSdlVirtualPad&) = delete;
  ~TSdlVirtualPad() { Detach(); }
  // Plugs it in; false with SDL's reason when it can't.
  bool Attach(std::string& error);
  // Pulls it out, whatever it holds.
  void Detach();
  bool Attached() const { return Joystick != nullptr; }
  void SetButton(TPadButton button, bool down);
  // The left stick, each axis -32768..32767 (up and left negative).
  void SetStick(int x, int y);

 private:
  _SDL_Joystick* Joystick = nullptr;
  int32_t Id = -1;
};

}  // namespace pd
