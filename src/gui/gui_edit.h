#pragma once
// The one-line edit box. Its Tag picks what it is: 0 a text box (names, countries), 1 a
// key-capture box (the controls screen); any other Tag, or one that is not a number, leaves it
// inert: it takes no keys or clicks and draws nothing.
#include "gui/gui_field_control.h"

namespace pd {

class TGuiEdit : public TGuiFieldControl {
 public:
  enum TMode { emInert, emText, emKeyCapture };

  explicit TGuiEdit(TGuiControl* parent);
  std::string Text;  // code page 1251
  bool ReadOnly = false;
  int32_t TextAdjust = 0, BlinkTicks = 8, MaxLength = 0, TabOrder = 0;
  TGuiFill SelectorFill;
  int32_t CaretPos = 0;      // 0 (before the first character) to the text's length
  int32_t ScrollX = 0;       // pixels the text is shifted left
  int32_t BlinkCounter = 0;  // frames
  int64_t KeyCode = 0;       // the key a key-capture box holds
  // The text was edited, set to something new, or a key was captured.
  TGuiNotify OnChange;

  TMode Mode() const;
  // Stores the text cut to MaxLength, puts the caret at its end; OnChange when it differs.
  void SetText(std::string text);
  void SetMaxLength(int32_t value);
  // Keeps the TabOrder values of sibling edit boxes distinct by moving the ones in the way.
  void SetTabOrder(int32_t value);
  // A key-capture box that a click emptied and that takes the next free key.
  bool WaitingForKey() const { return Waiting; }
  // A key-capture box holds and names a key (the free-key sets are the caller's to keep).
  void ShowKey(int64_t code);
  bool HandlesTabKey() const override;
  bool SetValue(uint32_t id, const TGuiValue& value) override;

 protected:
  void DeclareProperties() override;
  void DoUpdate() override { ++BlinkCounter; }
  void DoMouse(TPoint2 point, uint8_t event, uint8_t button, uint8_t shift) override;
  void DoKey(uint8_t key, uint8_t event, uint8_t shift) override;
  void DoDraw() override;
  void DoHide() override;

 private:
  // Geometry in box coordinates; an empty cell without a prepared font.
  TRect Cell(int index) const;
  float PrefixWidth(int count) const;
  void SetScroll(int value);
  void ShowLeft(int index);
  void ShowRight(int index);
  bool CaretHidden() const;
  void ClampCaret();
  void Changed();
  void DrawCaret(const TRect& within);

  void TextMouseDown(TPoint2 point);
  void TextKeyDown(uint8_t key, uint8_t shift);
  void TextKeyPress(uint8_t ch);
  void Paste();
  void FocusNextEdit();

  // Key capture (gui_key_capture.cpp).
  void CaptureMouseDown();
  void CaptureKeyDown(uint8_t key);
  void Capture(uint8_t key);
  // A box left while waiting shows and holds its old key again.
  void RestoreIfAbandoned();
  void RestoreAbandonedSiblings();
  void DrawCapture();
  bool Waiting = false;
};

}  // namespace pd
