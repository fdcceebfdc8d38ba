// The edit box as a key-capture box: a click gives its key back and empties it; the next free
// key pressed becomes its key. Letters and digits come from the key's code, whatever the
// keyboard layout; punctuation is not captured, nor is Pause (it has no name to show).
#include <algorithm>
#include <cmath>

#include "gui/gui_edit.h"
#include "gui/key_names.h"
#include "platform/canvas.h"
#include "screens/languages.h"

namespace pd {
namespace {

TFreeKeys FreeKeysOf(const TGuiControl& c) {
  const TGuiContext* context = c.Context();
  return context ? context->FreeKeys : TFreeKeys{};
}

bool IsLetterOrDigitKey(uint8_t key) { return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'); }

}  // namespace

void TGuiEdit::ShowKey(int64_t code) {
  Waiting = false;
  KeyCode = code;
  SetText(Tr(KeyName(code)));  // the name in the player's language
}

void TGuiEdit::CaptureMouseDown() {
  // A box another click left waiting takes its key back first, so this one cannot get it.
  RestoreAbandonedSiblings();
  GiveKeyBack(KeyCode, FreeKeysOf(*this));
  Waiting = true;
  BlinkCounter = 0;
  SetText(std::string());
}

void TGuiEdit::CaptureKeyDown(uint8_t key) {
  if (!Waiting || ReadOnly) return;
  RestoreAbandonedSiblings();
  const TFreeKeys keys = FreeKeysOf(*this);
  const bool free = IsBindableSpecialKey(key) ? keys.Specials && keys.Specials->test(key)
                    : IsLetterOrDigitKey(key) ? keys.Letters && keys.Letters->test(key)
                                              : false;
  if (free) Capture(key);
}

void TGuiEdit::Capture(uint8_t key) {
  TakeKey(key, FreeKeysOf(*this));
  Text.clear();
  ShowKey(key);
  // The box lets go of the keyboard: the next key pressed is not another capture.
  if (TGuiControl* parent = Parent(); parent && IsFocused()) parent->FocusFirstAvailable(this);
}

void TGuiEdit::RestoreIfAbandoned() {
  if (!Waiting || (Visible() && IsFocused())) return;
  TakeKey(KeyCode, FreeKeysOf(*this));
  ShowKey(KeyCode);
}

void TGuiEdit::RestoreAbandonedSiblings() {
  TGuiControl* parent = Parent();
  if (!parent) return;
  for (int i = 0; i < parent->ChildCount(); ++i)
    if (auto* edit = dynamic_cast<TGuiEdit*>(parent->Child(i)); edit && edit != this) edit->RestoreIfAbandoned();
}

void TGuiEdit::DrawCapture() {
  RestoreIfAbandoned();
  TCanvas* canvas = Canvas();
  const TGuiContext* context = Context();
  const TRect r = ScreenRect();
  if (Bkgrnd.Visible) canvas->FillRect(r, Bkgrnd.AsColor4(), 1284);
  if (!Font.Prepare(context)) return;
  const TRect saved = canvas->ClipRect();
  canvas->SetClipRect({std::max(r.Left + 2, saved.Left), std::max(r.Top + 2, saved.Top),
                       std::min(r.Right - 2, saved.Right), std::min(r.Bottom - 2, saved.Bottom)});
  const float w = Font.TextWidth(context, Text);
  const int h = int(std::nearbyint(Font.TextHeight(context, Text)));
  const int middle = h == 0 ? 0 : (r.Height() - h) / 2;
  const float x = float(r.Left - ScrollX) + (float(r.Width()) - w) / 2;
  Font.DrawText(context, Text, x, float(r.Top + middle + TextAdjust));
  canvas->SetClipRect(saved);
  // The caret shows only while the box waits for a key (a blinking box invites a key press),
  // in the middle of the emptied box, where the key's name will appear.
  if (Waiting && IsFocused() && Enabled()) {
    const int caretLeft = int(std::nearbyint(x)) - (Text.empty() ? r.Height() / 4 : 0) - 2 + ScrollX;
    DrawCaret({std::max(caretLeft, r.Left + 4), r.Top, r.Right - 4, r.Bottom});
  }
}

}  // namespace pd
