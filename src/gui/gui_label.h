#pragma once
#include <vector>

#include "gui/gui_field_control.h"

namespace pd {

// A text on one line or wrapped over several, with four alignments and a typewriter reveal.
class TGuiLabel : public TGuiFieldControl {
 public:
  enum : uint8_t { alLeft = 0, alRight = 1, alCenter = 2, alJustify = 3 };

  explicit TGuiLabel(TGuiControl* parent);

  bool WordWrap = false;
  uint8_t Alignment = alLeft;
  int32_t TextAdjust = 0;
  double LineSpacing = 0.0;
  bool Progressive = false;
  int32_t ShowDelay = 2;  // frames per revealed character
  int32_t Ticks = 0;
  int32_t Shown = 0;

  const std::string& Text() const { return FullText; }
  // Starts the reveal again from the first character.
  void SetText(std::string text);
  const std::vector<std::string>& Words() const { return WordList; }
  // The width a single line has: the label less the 4 px it keeps clear at each side.
  int LineRoom() const { return GetSize(2) - 8; }
  // Sets the text to before + name + after, the name cut with an ellipsis when the line would
  // not fit the label (names are shown where the space is fixed; what is stored stays whole).
  void SetNameText(std::string_view before, std::string_view name, std::string_view after);

  // One piece of text where the layout puts it (screen coordinates).
  struct TPiece {
    std::string Text;
    float X = 0, Y = 0;
  };
  std::vector<TPiece> Layout() const;

 protected:
  void DeclareProperties() override;
  void DoUpdate() override;
  void DoDraw() override;
  void FieldChanged(uint32_t id) override;

 private:
  void BuildWords();
  void SingleLine(std::vector<TPiece>& out) const;
  void Lines(std::vector<TPiece>& out) const;
  void Spread(std::vector<TPiece>& out, size_t first, size_t count, float width, float y) const;
  std::string FullText = "Label text";
  std::vector<std::string> WordList;
};

}  // namespace pd
