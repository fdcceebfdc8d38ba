#include "app/main_window.h"
#include "platform/key_codes.h"

namespace pd {

void TForm1::FormKeyDown(uint8_t key) {
  KeyDown[key] = 1;
  HeldBeforeQuestion[key] = 0;  // pressed while the question is shown: its release answers
}

void TForm1::FormKeyUp(uint8_t key) {
  KeyDown[key] = 0;
  KeyReleased[key] = 1;
}

void TForm1::FormMouseDown() { ShareMouseDown = Game.ScreenState == ExitPromotion; }

void TForm1::FormMouseUp() {
  // The promotion screen's buttons take the release only when the press was on that screen.
  if (Game.ScreenState != ExitPromotion || !ShareMouseDown) return;
  ShareScreenClick();
}

// The window's own handlers run first; the GUI takes the same notifications after them.
void TForm1::OnKeyDown(uint8_t key, uint8_t shift) {
  FormKeyDown(key);
  if (GuiBase.Running) GuiBase.Taskbar().HandleKeyDown(key, shift);
}
void TForm1::OnKeyUp(uint8_t key, uint8_t shift) {
  FormKeyUp(key);
  if (GuiBase.Running) GuiBase.Taskbar().HandleKeyUp(key, shift);
}
void TForm1::OnKeyPress(char ch) {
  if (GuiBase.Running) GuiBase.Taskbar().HandleKeyPress(ch);
}
void TForm1::OnMouseDown(TMouseButton button, uint8_t shift, int x, int y) {
  MousePos = {float(x), float(y)};
  FormMouseDown();
  if (GuiBase.Running) GuiBase.Taskbar().HandleMouseDown(button, shift, x, y);
}
void TForm1::OnMouseUp(TMouseButton button, uint8_t shift, int x, int y) {
  MousePos = {float(x), float(y)};
  FormMouseUp();
  if (GuiBase.Running) GuiBase.Taskbar().HandleMouseUp(button, shift, x, y);
}
void TForm1::OnMouseMove(uint8_t shift, int x, int y) {
  MousePos = {float(x), float(y)};
  if (GuiBase.Running) GuiBase.Taskbar().HandleMouseMove(shift, x, y);
}
void TForm1::OnClick() {
  if (GuiBase.Running) GuiBase.Taskbar().HandleClick();
}
void TForm1::OnPadButton(TPadButton button, bool down) {
  if (!down) {
    if (const uint8_t key = PadKeys.Release(button)) OnKeyUp(key, 0);
    return;
  }
  const uint8_t key = PadKeys.Press(button, PadKey(button, PadDrivesPlay(Game.ScreenState), Game));
  if (!key) return;
  OnKeyDown(key, 0);
  // As from the keyboard, Enter and Escape also reach text entry as key presses.
  if (key == vkReturn || key == vkEscape) OnKeyPress(char(key));
}
void TForm1::OnDblClick() {
  if (GuiBase.Running) GuiBase.Taskbar().HandleDblClick();
}

}  // namespace pd
