// Where the main window meets the GUI: the screen file at start-up, screens shown and hidden
// by name, the per-frame update and drawing, and the controls the state routines set.
#include <string>

#include "app/main_window.h"
#include "gui/gui_button.h"
#include "gui/gui_label.h"
#include "platform/paths.h"
#include "platform/text_util.h"
#include "screens/languages.h"
#include "screens/screen_controls.h"

namespace pd {
namespace {
constexpr std::string_view ScreenFilePath = "Data\\gfx.vda";
}  // namespace

// A screen file that does not load, or that lacks a control the game names, would leave
// screens missing and their routines finding nothing: start-up stops with the reason.
bool TForm1::LoadScreens() {
  TRenderDevice* device = Host.Device();
  GuiBase.Context.Canvas = device ? &device->Canvas() : nullptr;
  GuiBase.Context.Images = &Images;
  GuiBase.Context.Fonts = &Fonts;
  GuiBase.Context.FreeKeys = {&FreeLetterKeys, &FreeSpecialKeys};
  GuiBase.Context.ClipboardText = [this] { return Host.ClipboardText(); };
  GuiBase.Taskbar().SetBounds(0, 0, 800, 600);  // the surface, before the first frame is drawn
  std::string error;
  bool ok = GuiBase.LoadFromFile(ResolvePath(std::string(ScreenFilePath)), error);
  for (const TNamedControl& wanted : ScreenControls) {
    if (!ok) break;
    const TGuiControl* control = GuiBase.FindControl(wanted.Name);
    if (!control) {
      error = std::string(ScreenFilePath) + ": no control named \"" + std::string(wanted.Name) + "\"";
      ok = false;
    } else if (!wanted.ClassName.empty() && control->TypeName() != wanted.ClassName) {
      error = std::string(ScreenFilePath) + ": \"" + std::string(wanted.Name) + "\" is a " + control->TypeName() +
              ", not a " + std::string(wanted.ClassName);
      ok = false;
    }
  }
  if (!ok) {
    ReportFatal(error);
    Host.ShowMessage(Tr(ApplicationTitle), "The game's screens cannot be loaded: " + error, true);
  }
  return ok;
}

void TForm1::GuiProcess() { GuiBase.Process(); }
void TForm1::GuiRender() { GuiBase.Render(800, 600); }
void TForm1::GuiCovers(std::vector<TRect>& out) const { GuiBase.CollectCovers(out); }

void TForm1::ShowScreen(std::string_view name) {
  DropKeyButton();
  if (TGuiControl* screen = GuiBase.FindControl(name)) {
    screen->Show();
    screen->BringToFront();
  }
}

void TForm1::HideScreen(std::string_view name) {
  if (TGuiControl* screen = GuiBase.FindControl(name)) {
    screen->Hide();
    screen->SendToBack();
  }
}

void TForm1::SetControlVisible(std::string_view name, bool visible) {
  if (TGuiControl* control = GuiBase.FindControl(name)) control->SetVisible(visible);
}

bool TForm1::ControlVisible(std::string_view name) const {
  const TGuiControl* control = const_cast<TGuiBase&>(GuiBase).FindControl(name);
  return control && control->Visible();
}

void TForm1::SetControlEnabled(std::string_view name, bool enabled) {
  if (TGuiControl* control = GuiBase.FindControl(name)) control->SetEnabled(enabled);
}

// A button's caption, or the text of a label or edit box.
void TForm1::SetControlCaption(std::string_view name, const std::string& captionCp1251) {
  TGuiControl* control = GuiBase.FindControl(name);
  if (!control) return;
  if (control->FindProperty("Caption") >= 0) control->SetProperty("Caption", captionCp1251);
  else control->SetProperty("Text", captionCp1251);
}

std::string TForm1::ControlCaption(std::string_view name) const {
  const TGuiControl* control = const_cast<TGuiBase&>(GuiBase).FindControl(name);
  TGuiValue value;
  if (!control || !(control->GetProperty("Caption", value) || control->GetProperty("Text", value))) return {};
  const std::string* text = std::get_if<std::string>(&value);
  return text ? *text : std::string();
}

void TForm1::FocusControl(std::string_view name) {
  if (TGuiControl* control = GuiBase.FindControl(name)) control->SetFocus();
}

// No greeting without a player's name (no profile yet). A name too long for the line is cut
// with an ellipsis.
void TForm1::ApplyHelloLabel() {
  auto* hello = dynamic_cast<TGuiLabel*>(GuiBase.FindControl("hello"));
  if (!hello) return;
  if (Game.PlayerName.empty()) hello->SetText({});
  else hello->SetNameText(Tr("Привет, "), Game.PlayerName, "!");
}

}  // namespace pd
