#pragma once
#include <string>
#include <vector>

namespace pdsnap {

// One scripted input event, delivered before the frame it names.
struct TScriptEvent {
  int Frame = 0;
  enum { KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, Click, Type, PadPlug, PadUnplug, PadDown, PadUp,
         PadStick } Kind = KeyDown;
  int Key = 0;  // virtual-key code; for the pad's buttons a pd::TPadButton
  int X = 0, Y = 0;  // the mouse; the pad's left stick (-32768..32767)
  std::string Control;  // a click on the middle of the control of that name
  std::string Text;     // typed characters, UTF-8
};

// Lines "FRAME key down|up NAME", "FRAME mouse down|up|move X Y", "FRAME click CONTROL" (the
// mouse moves onto the middle of the named control, presses and releases) and "FRAME type TEXT"
// (everything after "type " up to the end of the line, UTF-8, typed character by character);
// '#' starts a comment, so a typed text cannot hold one.
// NAME is a virtual-key number, a letter or digit, or Esc, Enter, Space, Left, Right, Up,
// Down, F1, Pause, Tab, Shift, Ctrl.
// A virtual gamepad: "FRAME pad plug|unplug", "FRAME pad down|up BUTTON" (Up, Down, Left,
// Right, A, B, X, Y, Start, Back) and "FRAME pad stick X Y" (the left stick).
bool UsesPad(const std::vector<TScriptEvent>& events);
bool ParseKeyScript(const std::string& text, std::vector<TScriptEvent>& events, std::string& error);

}  // namespace pdsnap
