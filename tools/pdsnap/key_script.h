#pragma once
#include <string>
#include <vector>

namespace pdsnap {

// One scripted input event, delivered before the frame it names.
struct TScriptEvent {
  int Frame = 0;
  enum { KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, Click } Kind = KeyDown;
  int Key = 0;  // virtual-key code
  int X = 0, Y = 0;
  std::string Control;  // a click on the middle of the control of that name
};

// Lines "FRAME key down|up NAME", "FRAME mouse down|up|move X Y" and "FRAME click CONTROL" (the
// mouse moves onto the middle of the named control, presses and releases); '#' starts a comment.
// NAME is a virtual-key number, a letter or digit, or Esc, Enter, Space, Left, Right, Up,
// Down, F1, Pause, Tab, Shift, Ctrl.
bool ParseKeyScript(const std::string& text, std::vector<TScriptEvent>& events, std::string& error);

}  // namespace pdsnap
