#pragma once
// The GUI root: the taskbar control that covers the render surface and routes the mouse and
// keys, and TGuiBase that the main window owns and feeds.
#include <memory>
#include <string>
#include <string_view>

#include "gui/gui_control.h"

namespace pd {

class TGuiTaskbar : public TGuiControl {
 public:
  explicit TGuiTaskbar(const TGuiContext* context);

  TPoint2 LastPoint;
  uint8_t LastButton = 3;
  uint8_t LastShift = 0;
  TGuiControl* Hovered = nullptr;
  TGuiControl* Captured = nullptr;
  int32_t PressCount = 0;

  void HandleMouseDown(uint8_t button, uint8_t shift, int x, int y);
  void HandleMouseUp(uint8_t button, uint8_t shift, int x, int y);
  void HandleMouseMove(uint8_t shift, int x, int y);
  void HandleClick();
  void HandleDblClick();
  void HandleKeyDown(uint8_t key, uint8_t shift);
  void HandleKeyUp(uint8_t key, uint8_t shift);
  void HandleKeyPress(char ch);

  // The bare desktop is never a target.
  TGuiControl* HitTest(TPoint2 point) override;
  // The deepest control of the focus chain (the taskbar itself when nothing has the focus).
  TGuiControl* FocusedLeaf();
  // Tab: the focus moves to the next visible, enabled control beside the focused one.
  void FocusNext(bool backwards);
  // Leaves the hovered control when it is no longer under the mouse (hidden, moved).
  void DropStaleHover();

 protected:
  void DoMouse(TPoint2 point, uint8_t event, uint8_t button, uint8_t shift) override;
};

class TGuiBase {
 public:
  TGuiBase();
  ~TGuiBase();
  TGuiBase(const TGuiBase&) = delete;
  TGuiBase& operator=(const TGuiBase&) = delete;

  TGuiContext Context;
  bool Running = true;

  TGuiTaskbar& Taskbar() { return *Root; }
  TGuiControl* FindControl(std::string_view name) { return Root->FindControl(name); }
  // Reads the screen file into the taskbar; false with a message naming the file and offset.
  bool LoadFromFile(const std::string& path, std::string& error);
  void Process();
  // Draws the whole tree over a surface of that size, clipped to it.
  void Render(int surfaceWidth, int surfaceHeight);
  // The screen rectangles the visible controls will fill with solid pixels (cleared first).
  void CollectCovers(std::vector<TRect>& out) const;

 private:
  std::unique_ptr<TGuiTaskbar> Root;
};

}  // namespace pd
