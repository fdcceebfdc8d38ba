/*
 * Displays text that can be revealed a character at a time, wrapped into lines and aligned.
 * Setting the text resets the reveal and rebuilds WordList. While Progressive is on, DoUpdate
 * counts ticks, reveals one more character every ShowDelay ticks and rebuilds the words from the
 * revealed part. Each DoDraw asks Layout for positioned pieces: Lines when WordWrap is on,
 * otherwise SingleLine, which uses the word list only for justified text.
 */
#include "gui/gui_label.h"

#include <cmath>

#include "platform/canvas.h"
#include "platform/font.h"

namespace pd {
namespace {
// These ids must match the positions of Text and Progressive in the AddField order of
// DeclareProperties, since ids are handed out in that order.
enum : uint32_t { piText = GuiOwnIdBase, piProgressive = GuiOwnIdBase + 5 };

bool IsSeparator(char c) { return c == 8 || c == 13 || c == ' '; }
int Round(float v) { return int(std::nearbyint(v)); }
}  // namespace

TGuiLabel::TGuiLabel(TGuiControl* parent) : TGuiFieldControl(parent) {
  SetBoundsPart(2, 100);
  SetBoundsPart(3, 20);
  DrawFx = 1284;
  Font.SetColors(0xFFC56A31u);
  DisabledFont.SetColors(0xFF5F6B70u);
  Bkgrnd.SetColor(0xFFFFFFFFu);
  Bkgrnd.Visible = false;
  Border.SetColor(0xFFB99D7Fu);
  Border.Visible = false;
  BuildWords();
}

void TGuiLabel::DeclareProperties() {
  TGuiFieldControl::DeclareProperties();
  SetTypeInfo("TGuiLabel", "TGuiLabel is an advanced component that displays text.");
  AddStdProperties({"bkgrnd", "border", "font", "disabledfont"});
  AddField("Text", pkText, "The text that will be displayed", &FullText);
  AddField("WordWrap", pkBoolean, "Whether the text can be wrapped to appear on multiple lines.", &WordWrap);
  AddField("TextAdjust", pkInteger, "The vertical adjustment of visible text", &TextAdjust);
  AddField("Alignment", pkAlignment, "The horizontal alignment of text", &Alignment);
  AddField("LineSpacing", pkInteger, "The space in pixels between text lines", &LineSpacing);
  AddField("Progressive", pkBoolean, "Whether to show text as if it was typed by machine", &Progressive);
  AddField("ShowDelay", pkInteger, "The typing delay for displaying progressive text", &ShowDelay);
}

// Setting the text starts its reveal again; switching the reveal on or off re-cuts the words.
void TGuiLabel::FieldChanged(uint32_t id) {
  // FullText already holds the written value; moving it through SetText keeps that value and
  // resets Ticks and Shown.
  if (id == piText) SetText(std::move(FullText));
  else if (id == piProgressive) BuildWords();
}

void TGuiLabel::SetText(std::string text) {
  FullText = std::move(text);
  Ticks = 0;
  Shown = 0;
  BuildWords();
}

void TGuiLabel::SetNameText(std::string_view before, std::string_view name, std::string_view after) {
  const TGuiContext* context = Context();
  const TGuiFont& font = ActiveFont();
  const std::string around = std::string(before) + std::string(after);
  const TFont* face = font.Prepare(context);
  // One more gap between letters than the two parts have alone.
  const float room = float(LineRoom()) - font.TextWidth(context, around) - (face && !around.empty() ? face->Interleave : 0.0f);
  // Only the name goes through font.Fitted with that room; before and after are kept whole.
  SetText(std::string(before) + font.Fitted(context, name, room) + std::string(after));
}

// Words are runs between backspace, carriage return and space; a line feed stays inside its
// word and marks where a wrapped line ends.
void TGuiLabel::BuildWords() {
  WordList.clear();
  // While Progressive is on, only the first Shown characters make words, and a negative Shown
  // counts as 0: with Shown 7, "Hello world" gives "Hello" and "w".
  const size_t length = Progressive ? std::min(FullText.size(), size_t(std::max(Shown, 0))) : FullText.size();
  std::string word;
  for (size_t i = 0; i < length; ++i) {
    if (IsSeparator(FullText[i])) {
      if (!word.empty()) WordList.push_back(std::move(word));
      word.clear();
    } else {
      word += FullText[i];
    }
  }
  if (!word.empty()) WordList.push_back(std::move(word));
}

void TGuiLabel::DoUpdate() {
  if (!Progressive) return;
  // With ShowDelay 3, a character is revealed on every third update; a ShowDelay of 1 or less
  // reveals one on each update.
  if (++Ticks < ShowDelay) return;
  Ticks = 0;
  if (Shown <= int32_t(FullText.size())) ++Shown;  // the reveal rests once the text is out
  BuildWords();
}

std::vector<TGuiLabel::TPiece> TGuiLabel::Layout() const {
  std::vector<TPiece> out;
  // While the active font cannot be prepared, nothing is laid out, so DoDraw draws only the
  // background and border.
  if (!ActiveFont().Prepare(Context())) return out;
  if (WordWrap) Lines(out);
  else SingleLine(out);
  return out;
}

// Words from the first at x = left + 4, the gap between them spread so the last ends at
// right - 4. One word has no gap to spread.
void TGuiLabel::Spread(std::vector<TPiece>& out, size_t first, size_t count, float width, float y) const {
  const TGuiContext* context = Context();
  const TGuiFont& font = ActiveFont();
  float sum = 0;
  for (size_t i = first; i < first + count; ++i) sum += font.TextWidth(context, WordList[i]);
  // With width 200 and three words whose widths sum to 150, the gap is (200 - 8 - 150) / 2 = 21,
  // so the last word ends 196 pixels from Left.
  const float gap = count > 1 ? (width - 8 - sum) / float(count - 1) : 0.0f;
  float x = float(ScreenRect().Left + 4);
  for (size_t i = first; i < first + count; ++i) {
    out.push_back({WordList[i], x, y});
    x += font.TextWidth(context, WordList[i]) + gap;
  }
}

void TGuiLabel::SingleLine(std::vector<TPiece>& out) const {
  const TGuiContext* context = Context();
  const TGuiFont& font = ActiveFont();
  const TRect r = ScreenRect();
  const float y = float(r.Top + (r.Height() - Round(font.TextHeight(context, FullText))) / 2 + TextAdjust);
  const int width = Round(font.TextWidth(context, FullText));
  switch (Alignment) {
    case alLeft: out.push_back({FullText, float(r.Left + 4), y}); break;
    case alRight: out.push_back({FullText, float(r.Right - 4 - width), y}); break;
    case alCenter: out.push_back({FullText, float(r.Left + (r.Width() - width) / 2), y}); break;
    // Justified single-line text is built from WordList and spread over the full box width.
    case alJustify: Spread(out, 0, WordList.size(), float(r.Width()), y); break;
    default: break;
  }
}

void TGuiLabel::Lines(std::vector<TPiece>& out) const {
  if (WordList.empty()) return;
  const TGuiContext* context = Context();
  const TGuiFont& font = ActiveFont();
  const TFont* face = font.Prepare(context);
  const TRect r = ScreenRect();
  const float maxWidth = float(r.Width());
  const float space = font.TextWidth(context, " ");
  const size_t n = WordList.size();
  double y = double(r.Top) + TextAdjust;
  size_t next = 0;
  bool last = false;
  // Lines are produced until the words run out or the next line would start at or below the box
  // bottom.
  while (!last && y < double(r.Bottom)) {
    const size_t first = next;
    size_t count = 0;
    float width = 0;
    bool lineBreak = false;
    while (next < n && !lineBreak) {
      // A line-feed word ends its line, unless it is the line's first word.
      lineBreak = WordList[next].find('\n') != std::string::npos && next != first;
      // Each word is measured with a following space, except the text's last word. The line closes
      // before any word that would bring it to maxWidth or beyond, so a word too wide for an empty
      // line gives count 0 and ends the layout there.
      const float w = font.TextWidth(context, WordList[next]) + (next + 1 < n ? space : 0.0f);
      if (width + w >= maxWidth) break;
      width += w;
      ++next;
      ++count;
    }
    const bool more = count > 0 && next < n;
    last = !more;
    // Only a full line followed by more words is spread; the last line, and a line ended by a line
    // feed, fall through to plain placement at Left + 4, as for alLeft.
    if (Alignment == alJustify && more && !lineBreak) {
      Spread(out, first, count, maxWidth, float(y));
    } else if (count > 0) {
      std::string line;
      // Words are rejoined with single spaces, whatever separators stood between them.
      for (size_t i = first; i < first + count; ++i) line += (i == first ? "" : " ") + WordList[i];
      const float lineWidth = font.TextWidth(context, line);
      switch (Alignment) {
        case alRight: out.push_back({line, float(r.Right - 4 - Round(lineWidth)), float(y)}); break;
        case alCenter: out.push_back({line, float(r.Left) + (maxWidth - lineWidth) / 2, float(y)}); break;
        case alLeft: case alJustify: out.push_back({line, float(r.Left + 4), float(y)}); break;
        default: break;
      }
    }
    y += double(face ? face->LineHeight() : 0.0f) + LineSpacing;
  }
}

void TGuiLabel::DoDraw() {
  const TGuiContext* context = Context();
  TCanvas* canvas = context ? context->Canvas : nullptr;
  if (!canvas) return;
  const TRect r = ScreenRect();
  if (Bkgrnd.Visible) canvas->FillRect(r, Bkgrnd.AsColor4(), DrawFx);
  for (const TPiece& piece : Layout()) ActiveFont().DrawText(context, piece.Text, piece.X, piece.Y, DrawFx);
  // The border is drawn after the text, so it stays on top of any text that reaches the edges.
  if (Border.Visible) canvas->FrameRect(r, Border.AsColor4(), DrawFx);
}

}  // namespace pd
