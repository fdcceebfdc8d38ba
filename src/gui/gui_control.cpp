/*
 * Implements the GUI object model in three layers. Objects have a case-insensitive property table
 * whose entries map to numeric ids, and virtual GetValue and SetValue overrides serve those ids.
 * Components add bounds, visibility and an enabled state. Controls are linked into an owning tree,
 * where each parent keeps its children in z-order (first on top) and a FocusIndex. Removal and
 * reordering keep FocusIndex on the same child, while hiding or removing the focused child moves
 * it to the first visible, enabled one. Mouse and key events, per-frame updates and drawing
 * recurse through the tree. Coordinates are relative to the parent and become screen coordinates
 * by summing offsets up to the root, whose context supplies the canvas.
 */
#include "gui/gui_control.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/text_util.h"

namespace pd {

// ---- TGuiObject ----

void TGuiObject::Declare() {
  // Clearing first lets Declare run again without duplicating entries. DeclareProperties then
  // refills the table from the base class down.
  PropertyTable.clear();
  DeclareProperties();
}

void TGuiObject::DeclareProperties() { SetTypeInfo("TGuiObject", "Unknown TGuiObject-compliant"); }

void TGuiObject::SetTypeInfo(std::string type, std::string description) {
  Type = std::move(type);
  Desc = std::move(description);
}

// Returns the new entry's index. Names are not checked for duplicates, and FindProperty returns
// the first match.
int TGuiObject::AddProperty(std::string name, uint8_t kind, std::string description, uint32_t id) {
  PropertyTable.push_back({std::move(name), std::move(description), kind, id});
  return int(PropertyTable.size()) - 1;
}

int TGuiObject::FindProperty(std::string_view name) const {
  for (size_t i = 0; i < PropertyTable.size(); ++i)
    if (EqualsIgnoreCase(PropertyTable[i].Name, name)) return int(i);
  return -1;
}

bool TGuiObject::SetProperty(std::string_view name, const TGuiValue& value) {
  const int index = FindProperty(name);
  // An unknown name returns true and touches nothing. Otherwise the result is whether the override
  // could convert the value for that id.
  return index < 0 || SetValue(PropertyTable[size_t(index)].Id, value);
}

bool TGuiObject::GetProperty(std::string_view name, TGuiValue& value) const {
  const int index = FindProperty(name);
  if (index < 0) return false;
  // GetValue cannot report failure, so a found name always returns true. If no override serves its
  // id, the base writes integer 0.
  GetValue(PropertyTable[size_t(index)].Id, value);
  return true;
}

TGuiFill* TGuiObject::FillByName(std::string_view name) {
  const int index = FindProperty(name);
  // Null both for an unknown name and for a property whose id GetFill does not serve.
  return index < 0 ? nullptr : GetFill(PropertyTable[size_t(index)].Id);
}

TGuiFont* TGuiObject::FontByName(std::string_view name) {
  const int index = FindProperty(name);
  return index < 0 ? nullptr : GetFont(PropertyTable[size_t(index)].Id);
}

void TGuiObject::GetValue(uint32_t, TGuiValue& value) const { value = int64_t(0); }
bool TGuiObject::SetValue(uint32_t, const TGuiValue&) { return true; }

// ---- TGuiComponent ----

void TGuiComponent::DeclareProperties() {
  TGuiObject::DeclareProperties();
  SetTypeInfo("TGuiComponent", "TGuiComponent generic class");
  AddProperty("Left", pkInteger, "The horizontal position of component in pixels", piLeft);
  AddProperty("Top", pkInteger, "The vertical position of component in pixels", piTop);
  AddProperty("Width", pkInteger, "The horizontal size of component in pixels", piWidth);
  AddProperty("Height", pkInteger, "The vertical size of component in pixels", piHeight);
  AddProperty("Tag", pkText, "User-defined attribute", piTag);
  AddProperty("Visible", pkBoolean, "Whether this component is visible or not", piVisible);
  AddProperty("Enabled", pkBoolean, "Whether this component can receive and respond to events", piEnabled);
}

void TGuiComponent::SetVisible(bool value) {
  if (value == IsVisible) return;
  // The flag changes before any hook runs, so when DoHide asks the parent for a new focus, this
  // control is already passed over as hidden. OnShow runs after DoShow has settled the focus;
  // OnHide runs before DoHide moves it.
  IsVisible = value;
  if (value) {
    DoShow();
    if (OnShow) OnShow(static_cast<TGuiControl*>(this));
  } else {
    if (OnHide) OnHide(static_cast<TGuiControl*>(this));
    DoHide();
  }
}

void TGuiComponent::SetEnabled(bool value) {
  if (value == IsEnabled) return;
  IsEnabled = value;
  if (value) DoEnable();
  else DoDisable();
}

void TGuiComponent::SetBoundsPart(int which, int value) {
  TRect r = Bounds;
  switch (which) {
    // Moves keep the size: Bounds with Left 10 and Right 50 and a value of 30 give Left 30 and
    // Right 70. Parts 2 and 3 change only Right or Bottom.
    case 0: r.Right = value + Bounds.Width(), r.Left = value; break;
    case 1: r.Bottom = value + Bounds.Height(), r.Top = value; break;
    case 2: r.Right = r.Left + value; break;
    case 3: r.Bottom = r.Top + value; break;
    default: return;
  }
  // The new rectangle passes through BoundsChanging, which may adjust it, before it is stored.
  BoundsChanging(r);
  Bounds = r;
}

void TGuiComponent::SetBounds(int left, int top, int width, int height) {
  // Position is set before size, so the width and height are measured from the new Left and Top.
  SetBoundsPart(0, left);
  SetBoundsPart(1, top);
  SetBoundsPart(2, width);
  SetBoundsPart(3, height);
}

void TGuiComponent::GetValue(uint32_t id, TGuiValue& value) const {
  switch (id) {
    case piLeft: value = int64_t(Bounds.Left); return;
    case piTop: value = int64_t(Bounds.Top); return;
    case piWidth: value = int64_t(GetSize(2)); return;
    case piHeight: value = int64_t(GetSize(3)); return;
    case piTag: value = Tag; return;
    case piVisible: value = IsVisible; return;
    case piEnabled: value = IsEnabled; return;
    default: TGuiObject::GetValue(id, value);
  }
}

bool TGuiComponent::SetValue(uint32_t id, const TGuiValue& value) {
  int32_t number = 0;
  bool flag = false;
  switch (id) {
    case piLeft: case piTop: case piWidth: case piHeight:
      if (!ValueToInt32(value, number)) return false;
      // id - piLeft maps piLeft, piTop, piWidth and piHeight to parts 0 to 3. This relies on the
      // four ids being consecutive in that order.
      SetBoundsPart(int(id - piLeft), number);
      return true;
    case piTag: Tag = value; return true;
    case piVisible:
      if (!ValueToBool(value, flag)) return false;
      SetVisible(flag);
      return true;
    case piEnabled:
      if (!ValueToBool(value, flag)) return false;
      SetEnabled(flag);
      return true;
    default: return TGuiObject::SetValue(id, value);
  }
}

// ---- TGuiControl ----

TGuiControl::TGuiControl(TGuiControl* parent) : ParentControl(parent) {
  // AddChild finds the control absent, appends it, and gives it the focus when the parent had
  // none.
  if (parent) parent->AddChild(this);
}

TGuiControl::~TGuiControl() {
  if (ParentControl) ParentControl->RemoveChild(this);
  // Children are deleted last first. Popping each one before deleting it keeps this list
  // consistent while the child's destructor and its own subtree run.
  while (!Children.empty()) {
    TGuiControl* child = Children.back();
    Children.pop_back();
    child->ParentControl = nullptr;  // its own removal finds nothing
    delete child;
  }
}

void TGuiControl::DeclareProperties() {
  TGuiComponent::DeclareProperties();
  SetTypeInfo("TGuiControl", "TGuiControl generic class");
  AddProperty("Name", pkText, "The unique name of control", piName);
  AddProperty("DrawFx", pkDrawFx, "Drawing effect used with this control", piDrawFx);
}

void TGuiControl::AddStdProperty(std::string_view key) {
  if (key == "font") AddProperty("Font", pkFont, "The font of the displayed text", piFont);
  else if (key == "bkgrnd") AddProperty("Bkgrnd", pkFill, "How to fill the background of this control", piBkgrnd);
  else if (key == "border") AddProperty("Border", pkFill, "The fill style of control's border", piBorder);
  else if (key == "selected") AddProperty("Selected", pkFill, "How to fill the control when it's selected", piSelected);
  else if (key == "disabledfont")
    AddProperty("DisabledFont", pkFont, "The text font when the control is disabled", piDisabledFont);
}

TGuiControl* TGuiControl::Child(int index) const {
  return index >= 0 && index < ChildCount() ? Children[size_t(index)] : nullptr;
}

int TGuiControl::IndexOf(const TGuiControl* control) const {
  auto it = std::find(Children.begin(), Children.end(), control);
  return it == Children.end() ? -1 : int(it - Children.begin());
}

int TGuiControl::AddChild(TGuiControl* control) {
  // Adding a child that is already in the list returns its index and changes nothing.
  if (int index = IndexOf(control); index >= 0) return index;
  Children.push_back(control);
  control->ParentControl = this;
  const int index = ChildCount() - 1;
  if (FocusIndex == -1) FocusIndex = index;
  return index;
}

void TGuiControl::RemoveChild(TGuiControl* control) {
  const int index = IndexOf(control);
  if (index < 0) return;
  // Example: with children A, B, C and focus on C (2), removing A leaves focus 1, which is still
  // C. Removing the focused child drops the focus instead.
  if (index == FocusIndex) FocusIndex = -1;
  Children.erase(Children.begin() + index);
  // The focused child keeps its control, not its number, when one before it goes.
  if (FocusIndex > index) --FocusIndex;
  // A lost focus goes to the first visible, enabled child that remains, or stays at -1.
  if (FocusIndex == -1) FocusFirstAvailable();
}

void TGuiControl::FocusFirstAvailable(const TGuiControl* skip) {
  // Reset first, so with no eligible child the focus ends at -1.
  FocusIndex = -1;
  for (size_t i = 0; i < Children.size(); ++i)
    if (Children[i] != skip && Children[i]->Visible() && Children[i]->Enabled()) {
      FocusIndex = int(i);
      return;
    }
}

TGuiControl* TGuiControl::FindControl(std::string_view name) {
  // Both names are compared lowercased, once for this control and then for each descendant.
  const std::string wanted = LowerCase(name);
  if (LowerCase(Name) == wanted) return this;
  // Pre-order: a child's own name is compared before its subtree is searched.
  struct TSearch {
    static TGuiControl* In(TGuiControl* c, const std::string& wanted) {
      for (int i = 0; i < c->ChildCount(); ++i) {
        TGuiControl* child = c->Child(i);
        if (LowerCase(child->Name) == wanted) return child;
        if (TGuiControl* found = In(child, wanted)) return found;
      }
      return nullptr;
    }
  };
  return TSearch::In(this, wanted);
}

// The focused child stays the focused child when siblings are reordered.
void TGuiControl::BringToFront() {
  TGuiControl* p = ParentControl;
  if (!p) return;
  const int index = p->IndexOf(this);
  // Not a child (-1) or already first: nothing to do.
  if (index <= 0) return;
  // Child(-1) is null, so with no focus the index stays -1. Example: children A, B, C with focus
  // on A; bringing C forward gives C, A, B with focus 1.
  TGuiControl* focused = p->Child(p->FocusIndex);
  p->Children.erase(p->Children.begin() + index);
  p->Children.insert(p->Children.begin(), this);
  if (focused) p->FocusIndex = p->IndexOf(focused);
}

void TGuiControl::SendToBack() {
  TGuiControl* p = ParentControl;
  if (!p) return;
  const int index = p->IndexOf(this);
  // Not a child, or already last.
  if (index < 0 || index == p->ChildCount() - 1) return;
  TGuiControl* focused = p->Child(p->FocusIndex);
  p->Children.erase(p->Children.begin() + index);
  p->Children.push_back(this);
  if (focused) p->FocusIndex = p->IndexOf(focused);
}

bool TGuiControl::IsFocused() const {
  // A root counts as focused. A child is focused only when its parent points at it and that parent
  // is itself focused, all the way up.
  if (!ParentControl) return true;
  return ParentControl->FocusIndex == ParentControl->IndexOf(this) && ParentControl->IsFocused();
}

void TGuiControl::SetFocus() {
  if (!ParentControl) return;
  // Each ancestor in turn points its FocusIndex at this branch, so the whole path to the root ends
  // at this control.
  ParentControl->FocusIndex = ParentControl->IndexOf(this);
  ParentControl->SetFocus();
}

TRect TGuiControl::ScreenRect() const {
  if (!ParentControl) return Bounds;
  const TRect p = ParentControl->ScreenRect();
  // Bounds are relative to the parent: a child at Left 10 inside a parent whose screen Left is 100
  // starts at 110.
  return {Bounds.Left + p.Left, Bounds.Top + p.Top, Bounds.Right + p.Left, Bounds.Bottom + p.Top};
}

TRect TGuiControl::VisibleRect() const {
  TRect r = ScreenRect();
  if (!ParentControl) return r;
  const TRect p = ParentControl->VisibleRect();
  // The result is the intersection with every ancestor's visible area and can be empty (Left >=
  // Right), which Draw skips.
  return {std::max(r.Left, p.Left), std::max(r.Top, p.Top), std::min(r.Right, p.Right), std::min(r.Bottom, p.Bottom)};
}

TPoint2 TGuiControl::ClientPoint(TPoint2 screen) const {
  const TRect r = ScreenRect();
  return {screen.X - float(r.Left), screen.Y - float(r.Top)};
}

const TGuiContext* TGuiControl::Context() const {
  const TGuiControl* c = this;
  while (c->ParentControl) c = c->ParentControl;
  // Null when the root has no context; Canvas then returns null too.
  return c->OwnContext;
}

TCanvas* TGuiControl::Canvas() const {
  const TGuiContext* context = Context();
  return context ? context->Canvas : nullptr;
}

void TGuiControl::DoShow() {
  // A parent left without focus, for example because all its children were hidden, picks again.
  // The choice may be a different child than this one.
  if (ParentControl && ParentControl->FocusIndex == -1) ParentControl->FocusFirstAvailable();
}

void TGuiControl::DoHide() {
  // Only hiding the focused child moves the focus. Because this control is already invisible,
  // FocusFirstAvailable passes over it.
  if (ParentControl && ParentControl->FocusIndex == ParentControl->IndexOf(this)) ParentControl->FocusFirstAvailable();
}

void TGuiControl::MouseEvent(TPoint2 point, uint8_t event, uint8_t button, uint8_t shift) {
  // DoMouse and OnMouse get every event, enabled or not and wherever the point lies. Clicks below
  // also need the control enabled and the point inside its screen rectangle, edges included.
  DoMouse(point, event, button, shift);
  if (OnMouse) OnMouse(this, point, event, button, shift);
  const TRect r = ScreenRect();
  const bool inside = point.X >= float(r.Left) && point.X <= float(r.Right) && point.Y >= float(r.Top) &&
                      point.Y <= float(r.Bottom);
  switch (event) {
    case meClick:
      if (Enabled() && OnClick && inside) OnClick(this);
      break;
    case meDblClick:
      if (Enabled() && OnDblClick && inside) OnDblClick(this);
      break;
    case meEnter:
      // MouseOver follows only enter and leave events; it is not checked against the point.
      MouseOver = true;
      if (OnMouseEnter) OnMouseEnter(this);
      break;
    case meLeave:
      MouseOver = false;
      if (OnMouseLeave) OnMouseLeave(this);
      break;
    default:
      break;
  }
}

// A key goes down the focus chain to its deepest control. A focused child that is hidden or
// disabled takes no keys, and the container does not take them in its place: they are dropped.
void TGuiControl::KeyEvent(uint8_t key, uint8_t event, uint8_t shift) {
  // Child returns null for -1 or an out-of-range FocusIndex. Only then does the control handle the
  // key itself, DoKey before OnKey.
  if (TGuiControl* focused = Child(FocusIndex)) {
    if (focused->Visible() && focused->Enabled()) focused->KeyEvent(key, event, shift);
    return;
  }
  DoKey(key, event, shift);
  if (OnKey) OnKey(this, key, event, shift);
}

TGuiControl* TGuiControl::HitTest(TPoint2 point) {
  // Hidden controls and their whole subtrees are never hit. The point is tested against the
  // clipped visible rectangle, edges included.
  if (!Visible()) return nullptr;
  const TRect r = VisibleRect();
  if (point.X < float(r.Left) || point.X > float(r.Right) || point.Y < float(r.Top) || point.Y > float(r.Bottom))
    return nullptr;
  // Children are tried in list order, first on top, so the topmost child under the point wins. A
  // point on this control that hits no child returns this control.
  for (TGuiControl* child : Children)
    if (TGuiControl* hit = child->HitTest(point)) return hit;
  return this;
}

void TGuiControl::Update() {
  // Each control updates before its children.
  DoUpdate();
  // A handler may reorder the list; index by number and stop at its end.
  for (size_t i = 0; i < Children.size(); ++i) Children[i]->Update();
}

void TGuiControl::Draw() {
  const TRect r = VisibleRect();
  // An empty visible area skips the subtree too, since every child's visible area lies inside this
  // one.
  if (r.Top >= r.Bottom || r.Left >= r.Right) return;
  if (TCanvas* canvas = Canvas()) {
    const TRect saved = canvas->ClipRect();
    // Clipping to the visible rectangle keeps DoDraw inside the parent chain. The previous clip is
    // restored afterwards for the siblings.
    canvas->SetClipRect(r);
    DoDraw();
    canvas->SetClipRect(saved);
  }
  // Children are drawn last to first, so the first child, which is on top, is painted last and
  // covers the others. Hidden children are skipped here; this control's own visibility is left to
  // the caller.
  for (size_t i = Children.size(); i-- > 0;)
    if (Children[i]->Visible()) Children[i]->Draw();
}

void TGuiControl::GetValue(uint32_t id, TGuiValue& value) const {
  switch (id) {
    case piName: value = Name; return;
    case piDrawFx: value = int64_t(DrawFx); return;
    default: TGuiComponent::GetValue(id, value);
  }
}

bool TGuiControl::SetValue(uint32_t id, const TGuiValue& value) {
  switch (id) {
    case piName: Name = ValueToText(value); return true;
    case piDrawFx: {
      int64_t wide = 0;
      if (!ValueToInt64(value, wide)) return false;
      // The 64-bit value is cut to its low 32 bits: -1 becomes 4294967295.
      DrawFx = uint32_t(uint64_t(wide));
      return true;
    }
    default: return TGuiComponent::SetValue(id, value);
  }
}

TGuiFill* TGuiControl::GetFill(uint32_t id) {
  switch (id) {
    // Unknown ids give null, which FillByName passes on.
    case piBkgrnd: return &Bkgrnd;
    case piBorder: return &Border;
    case piSelected: return &Selected;
    default: return nullptr;
  }
}

TGuiFont* TGuiControl::GetFont(uint32_t id) {
  switch (id) {
    case piFont: return &Font;
    case piDisabledFont: return &DisabledFont;
    default: return nullptr;
  }
}

}  // namespace pd
