#pragma once
// The GUI object model: objects with property tables, components with bounds and visibility,
// and controls that form the tree every screen is made of.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/gui_types.h"
#include "platform/geometry.h"

namespace pd {

class TGuiControl;

// Property ids of the common properties; each class numbers its own from GuiOwnIdBase.
enum : uint32_t {
  piLeft = 0x70000, piTop, piWidth, piHeight, piTag, piVisible, piEnabled,
  piName = 0x80000, piDrawFx, piFont, piBkgrnd, piBorder, piSelected, piDisabledFont,
  GuiOwnIdBase = 0xA000,
};

// Mouse event codes, and the key event codes.
enum TGuiMouseEvent : uint8_t { meDown = 0, meUp, meMove, meClick, meDblClick, meEnter, meLeave };
enum TGuiKeyEvent : uint8_t { keDown = 0, keUp, kePress };

using TGuiNotify = std::function<void(TGuiControl* sender)>;
using TGuiMouseHandler = std::function<void(TGuiControl* sender, TPoint2 point, uint8_t event, uint8_t button, uint8_t shift)>;
using TGuiKeyHandler = std::function<void(TGuiControl* sender, uint8_t key, uint8_t event, uint8_t shift)>;

class TGuiObject {
 public:
  virtual ~TGuiObject() = default;
  TGuiObject(const TGuiObject&) = delete;
  TGuiObject& operator=(const TGuiObject&) = delete;

  // Builds the property table; MakeControl calls it once the object is constructed.
  void Declare();
  const std::vector<TPropertyRec>& Properties() const { return PropertyTable; }
  const std::string& TypeName() const { return Type; }
  const std::string& Description() const { return Desc; }

  int FindProperty(std::string_view name) const;  // any letter case; -1 when absent
  // False when the value does not convert; an unknown name is ignored (true).
  bool SetProperty(std::string_view name, const TGuiValue& value);
  bool GetProperty(std::string_view name, TGuiValue& value) const;
  TGuiFill* FillByName(std::string_view name);
  TGuiFont* FontByName(std::string_view name);

  virtual void GetValue(uint32_t id, TGuiValue& value) const;
  virtual bool SetValue(uint32_t id, const TGuiValue& value);
  virtual TGuiFill* GetFill(uint32_t) { return nullptr; }
  virtual TGuiFont* GetFont(uint32_t) { return nullptr; }

 protected:
  TGuiObject() = default;
  // Every class calls its parent's first, so a table lists the inherited properties first;
  // the most derived class's constructor runs the whole chain once.
  virtual void DeclareProperties();
  void SetTypeInfo(std::string type, std::string description);
  int AddProperty(std::string name, uint8_t kind, std::string description, uint32_t id);

 private:
  std::vector<TPropertyRec> PropertyTable;
  std::string Type = "TGuiObject";
  std::string Desc = "Unknown TGuiObject-compliant";
};

class TGuiComponent : public TGuiObject {
 public:
  TRect Bounds;
  TGuiValue Tag = int64_t(0);
  TGuiNotify OnShow, OnHide;

  bool Visible() const { return IsVisible; }
  bool Enabled() const { return IsEnabled; }
  void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  void SetEnabled(bool value);
  // 0 moves Left keeping the width, 1 Top keeping the height, 2 sets the width, 3 the height.
  void SetBoundsPart(int which, int value);
  int GetSize(int which) const { return which == 2 ? Bounds.Width() : which == 3 ? Bounds.Height() : 0; }
  void SetBounds(int left, int top, int width, int height);

  void GetValue(uint32_t id, TGuiValue& value) const override;
  bool SetValue(uint32_t id, const TGuiValue& value) override;

 protected:
  TGuiComponent() = default;
  void DeclareProperties() override;
  virtual void BoundsChanging(TRect&) {}
  virtual void DoShow() {}
  virtual void DoHide() {}
  virtual void DoEnable() {}
  virtual void DoDisable() {}

 private:
  bool IsVisible = true;
  bool IsEnabled = true;
};

class TGuiControl : public TGuiComponent {
 public:
  explicit TGuiControl(TGuiControl* parent);
  ~TGuiControl() override;

  std::string Name;
  TGuiNotify OnClick, OnDblClick, OnMouseEnter, OnMouseLeave;
  TGuiMouseHandler OnMouse;
  TGuiKeyHandler OnKey;
  bool MouseOver = false;
  TGuiFont Font, DisabledFont;
  TGuiFill Bkgrnd, Border, Selected;
  uint32_t DrawFx = 1;
  int FocusIndex = -1;

  TGuiControl* Parent() const { return ParentControl; }
  int ChildCount() const { return int(Children.size()); }
  TGuiControl* Child(int index) const;
  int IndexOf(const TGuiControl* control) const;
  int AddChild(TGuiControl* control);
  void RemoveChild(TGuiControl* control);
  // Depth-first, the control itself first; names match in any letter case.
  TGuiControl* FindControl(std::string_view name);
  void BringToFront();
  void SendToBack();
  bool IsFocused() const;
  virtual void SetFocus();
  TRect ScreenRect() const;
  TRect VisibleRect() const;
  TPoint2 ClientPoint(TPoint2 screen) const;
  // What the whole tree draws with: the root's context.
  const TGuiContext* Context() const;

  // Event delivery, per-frame work and drawing of this control and its subtree.
  void MouseEvent(TPoint2 point, uint8_t event, uint8_t button, uint8_t shift);
  void KeyEvent(uint8_t key, uint8_t event, uint8_t shift);
  virtual TGuiControl* HitTest(TPoint2 point);
  // A control that moves the focus on Tab itself; the root then leaves Tab to it.
  virtual bool HandlesTabKey() const { return false; }
  // Focus goes to the first child that is visible and enabled (other than skip), or nowhere.
  void FocusFirstAvailable(const TGuiControl* skip = nullptr);
  void Update();
  void Draw();

  void GetValue(uint32_t id, TGuiValue& value) const override;
  bool SetValue(uint32_t id, const TGuiValue& value) override;
  TGuiFill* GetFill(uint32_t id) override;
  TGuiFont* GetFont(uint32_t id) override;

 protected:
  void DeclareProperties() override;
  // Adds one of the five standard properties by its key: "font", "bkgrnd", "border",
  // "selected", "disabledfont".
  void AddStdProperty(std::string_view key);
  void AddStdProperties(std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) AddStdProperty(key);
  }
  void DoShow() override;
  void DoHide() override;
  virtual void DoUpdate() {}
  virtual void DoDraw() {}
 public:
  // Appends the screen rectangles this control, as drawn now, fills with solid pixels (what
  // is drawn under the GUI need not fill them). Controls that cover nothing add nothing.
  virtual void AppendCovers(std::vector<TRect>& out) const { (void)out; }
 protected:
  virtual void DoMouse(TPoint2, uint8_t, uint8_t, uint8_t) {}
  virtual void DoKey(uint8_t, uint8_t, uint8_t) {}
  // The font that draws the control's text now.
  const TGuiFont& ActiveFont() const { return Enabled() ? Font : DisabledFont; }
  TCanvas* Canvas() const;
  // A context the root sets; other controls find theirs through the root.
  const TGuiContext* OwnContext = nullptr;

 private:
  TGuiControl* ParentControl = nullptr;
  std::vector<TGuiControl*> Children;  // owned; the first is on top
};

// Makes a control of a class and runs its property declarations. Controls are always made
// through it so that the whole DeclareProperties chain runs once, after construction.
template <class T, class... Args>
T* MakeControl(TGuiControl* parent, Args&&... args) {
  auto* control = new T(parent, std::forward<Args>(args)...);
  control->Declare();
  return control;
}

}  // namespace pd
