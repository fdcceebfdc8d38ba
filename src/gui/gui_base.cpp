#include "gui/gui_base.h"

#include "gui/gui_panels.h"
#include "gui/screen_file.h"
#include "platform/canvas.h"

namespace pd {
namespace {
constexpr uint8_t KeyTab = 9;
uint8_t ButtonCode(uint8_t button) { return button <= 2 ? button : 3; }
}  // namespace

TGuiTaskbar::TGuiTaskbar(const TGuiContext* context) : TGuiControl(nullptr) { OwnContext = context; }

void TGuiTaskbar::HandleMouseDown(uint8_t button, uint8_t shift, int x, int y) {
  LastPoint = {float(x), float(y)};
  LastButton = ButtonCode(button);
  LastShift = shift;
  MouseEvent(LastPoint, meDown, LastButton, LastShift);
}

void TGuiTaskbar::HandleMouseUp(uint8_t button, uint8_t shift, int x, int y) {
  LastPoint = {float(x), float(y)};
  LastButton = ButtonCode(button);
  LastShift = shift;
  MouseEvent(LastPoint, meUp, LastButton, LastShift);
}

void TGuiTaskbar::HandleMouseMove(uint8_t shift, int x, int y) {
  LastPoint = {float(x), float(y)};
  LastButton = 3;
  LastShift = shift;
  MouseEvent(LastPoint, meMove, 3, LastShift);
}

void TGuiTaskbar::HandleClick() { MouseEvent(LastPoint, meClick, LastButton, LastShift); }
void TGuiTaskbar::HandleDblClick() { MouseEvent(LastPoint, meDblClick, LastButton, LastShift); }

void TGuiTaskbar::HandleKeyDown(uint8_t key, uint8_t shift) {
  if (key == KeyTab && !FocusedLeaf()->HandlesTabKey()) FocusNext((shift & 1) != 0);
  KeyEvent(key, keDown, shift);
}
void TGuiTaskbar::HandleKeyUp(uint8_t key, uint8_t shift) { KeyEvent(key, keUp, shift); }
void TGuiTaskbar::HandleKeyPress(char ch) { KeyEvent(uint8_t(ch), kePress, 0); }

TGuiControl* TGuiTaskbar::HitTest(TPoint2 point) {
  TGuiControl* hit = TGuiControl::HitTest(point);
  return hit == this ? nullptr : hit;
}

TGuiControl* TGuiTaskbar::FocusedLeaf() {
  TGuiControl* leaf = this;
  // As keys travel: a hidden or disabled focused child keeps none.
  for (TGuiControl* next = leaf->Child(leaf->FocusIndex); next && next->Visible() && next->Enabled();
       next = leaf->Child(leaf->FocusIndex))
    leaf = next;
  return leaf;
}

// The deepest focused control's siblings are the ring Tab walks through.
void TGuiTaskbar::FocusNext(bool backwards) {
  TGuiControl* container = this;
  for (TGuiControl* c = Child(FocusIndex); c && c->Child(c->FocusIndex); c = c->Child(c->FocusIndex)) container = c;
  const int n = container->ChildCount();
  for (int step = 1; step <= n; ++step) {
    const int index = ((container->FocusIndex + (backwards ? -step : step)) % n + n) % n;
    TGuiControl* candidate = container->Child(index);
    if (candidate->Visible() && candidate->Enabled()) {
      candidate->SetFocus();
      return;
    }
  }
}

// A control hidden or moved away from under a still mouse is left at once, so a screen shown
// again does not come back with a button lit as if the mouse were on it.
void TGuiTaskbar::DropStaleHover() {
  if (!Hovered || PressCount > 0 || HitTest(LastPoint) == Hovered) return;
  TGuiControl* left = Hovered;
  Hovered = nullptr;
  left->MouseEvent(LastPoint, meLeave, LastButton, LastShift);
}

// Hover, capture and click routing. While a press is held every event goes to the control
// that took the press; hover changes wait for the release.
void TGuiTaskbar::DoMouse(TPoint2 point, uint8_t event, uint8_t button, uint8_t shift) {
  TGuiControl* hit = HitTest(point);
  TGuiControl* target = Captured ? Captured : hit;
  if (event == meDown && hit) {
    if (PressCount <= 0) {
      hit->SetFocus();
      Captured = hit;
    }
    if (auto* form = dynamic_cast<TGuiForm*>(Captured)) form->SetFocus();
    ++PressCount;
  }
  if (event == meUp) {
    // A release whose press began over no control was never counted.
    if (PressCount > 0) --PressCount;
    if (PressCount <= 0) Captured = nullptr;
  }
  if (PressCount <= 0 && hit != Hovered && hit) hit->MouseEvent(point, meEnter, button, shift);
  if (target && target->Enabled()) target->MouseEvent(point, event, button, shift);
  if (PressCount > 0 || hit == Hovered) return;
  if (Hovered) Hovered->MouseEvent(point, meLeave, button, shift);
  Hovered = hit;
}

TGuiBase::TGuiBase() : Root(std::make_unique<TGuiTaskbar>(&Context)) { Root->Declare(); }
TGuiBase::~TGuiBase() = default;

bool TGuiBase::LoadFromFile(const std::string& path, std::string& error) {
  return LoadScreenFile(*Root, path, error);
}

void TGuiBase::Process() {
  if (!Running) return;
  Root->Update();
  Root->DropStaleHover();
}

void TGuiBase::Render(int surfaceWidth, int surfaceHeight) {
  if (!Running || !Context.Canvas) return;
  TCanvas& canvas = *Context.Canvas;
  const TRect saved = canvas.ClipRect();
  canvas.SetClipRect({0, 0, surfaceWidth, surfaceHeight});
  Root->SetBounds(0, 0, surfaceWidth, surfaceHeight);
  Root->Draw();
  canvas.SetClipRect(saved);
}

void TGuiBase::CollectCovers(std::vector<TRect>& out) const {
  out.clear();
  auto walk = [&](auto& self, const TGuiControl& control) -> void {
    if (!control.Visible()) return;
    control.AppendCovers(out);
    for (int i = 0; i < control.ChildCount(); ++i)
      if (const TGuiControl* child = control.Child(i)) self(self, *child);
  };
  walk(walk, *Root);
}

}  // namespace pd
