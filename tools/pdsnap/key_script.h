#pragma once
#include <string>
#include <vector>

namespace pdsnap {

// One scripted input event, delivered before the frame it names.
struct TScriptEvent {
  int Frame = 0;
  enum { KeyDown, KeyUp, MouseDown, MouseUp, MouseMove } Kind = KeyDown;
  int Key = 0;  // virtual-key code
  int X = 0, Y = 0;
};

// Lines "FRAME key down|up NAME" and "FRAME mouse down|up|move X Y"; '#' starts a comment.
// NAME is a virtual-key number, a letter or digit, or Esc, Enter, Space, Left, Right, Up,
// Down, F1, Pause, Tab, Shift, Ctrl.
bool ParseKeyScript(const std::string& text, std::vector<TScriptEvent>& events, std::string& error);

}  // namespace pdsnap
