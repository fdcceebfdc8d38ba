// The options screens' controls: the volume gauges, the display toggles and the key-capture
// boxes of the controls screen.
#include <string>

#include "app/main_window.h"
#include "gui/gui_button.h"
#include "gui/gui_inputs.h"
#include "gui/gui_panels.h"

namespace pd {
namespace {
constexpr int KeyBoxCount = 4;

TGuiEdit* KeyBox(TGuiBase& gui, int i) {
  return dynamic_cast<TGuiEdit*>(gui.FindControl("keybox" + std::to_string(i + 1)));
}

void SetGauge(TGuiBase& gui, std::string_view name, int value) {
  if (auto* gauge = dynamic_cast<TGuiGauge*>(gui.FindControl(name))) gauge->SetTheta(value);
}

// A toggle shows pattern 0 while its option is on, 1 while it is off, whatever the mouse does.
void SetToggleLook(TGuiBase& gui, std::string_view name, bool on) {
  if (auto* button = dynamic_cast<TGuiButton*>(gui.FindControl(name)))
    button->NormalGlyph = button->DisabledGlyph = button->ClickedGlyph = on ? 0 : 1;
}
}  // namespace

void TForm1::ShowVolumes() {
  SetGauge(GuiBase, "bar_music", Game.MusicVolume);
  SetGauge(GuiBase, "bar_fx", Game.EffectsVolume);
  SetControlEnabled("b_sound_musicmax", Game.MusicVolume < VolumeMax);
  SetControlEnabled("b_sound_musicmin", Game.MusicVolume > 0);
  SetControlEnabled("b_sound_fxmax", Game.EffectsVolume < VolumeMax);
  SetControlEnabled("b_sound_fxmin", Game.EffectsVolume > 0);
}

void TForm1::ShowDisplayToggles() {
  SetToggleLook(GuiBase, "b_fullscreen", Game.FullScreen);
  SetToggleLook(GuiBase, "b_antialias", Game.Antialias);
}

void TForm1::RecomputeFreeKeys() {
  FreeLetterKeys = CharKeySet();
  FreeSpecialKeys = SpecialKeySet();
  RemoveBoundKeys(Game, FreeLetterKeys, FreeSpecialKeys);
}

void TForm1::ShowKeyBindings() {
  for (int i = 0; i < KeyBoxCount && i < Game.KeyCount; ++i)
    if (TGuiEdit* box = KeyBox(GuiBase, i)) {
      box->ShowKey(Game.KeyCodes[size_t(i)]);
      box->OnChange = [this](TGuiControl* sender) {
        auto* edit = static_cast<TGuiEdit*>(sender);
        if (!edit->WaitingForKey() && edit->KeyCode > 0 && edit->KeyCode < 256) CapturedKeyHeld = uint8_t(edit->KeyCode);
      };
    }
}

void TForm1::StoreKeyBindings() {
  for (int i = 0; i < KeyBoxCount && i < Game.KeyCount; ++i)
    if (TGuiEdit* box = KeyBox(GuiBase, i)) {
      // Hidden and shown again, a box still waiting holds its old key again.
      box->Hide();
      box->Show();
      Game.KeyCodes[size_t(i)] = int(box->KeyCode);
    }
}

bool TForm1::KeyCaptureBusy() {
  bool busy = false;
  for (int i = 0; i < KeyBoxCount; ++i)
    if (TGuiEdit* box = KeyBox(GuiBase, i); box && box->WaitingForKey()) busy = true;
  if (CapturedKeyHeld != 0) {
    busy = true;
    if (!KeyDown[CapturedKeyHeld]) CapturedKeyHeld = 0;  // its release is this tick's last
  }
  return busy;
}

}  // namespace pd
