// Font metrics and the gradient text drawing the stores' fonts get from the canvas.
#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/recording_canvas.h"
#include "platform/text_util.h"

namespace pd {
namespace {

// Glyph entries hold X, Y, width, left offset and advance, the field order the payload test's
// checks confirm. The space has width 0, so it only moves the pen by 5, and glyph 0xCF gives the
// tests a byte outside ASCII to index.
TFont TestFont() {
  TFont f;
  f.Name = "menufont";
  f.CellHeight = 20;
  f.Atlas.Name = "menufont";
  f.Atlas.Texture = 1;
  f.Glyphs['A'] = {0, 0, 12, -1, 11};
  f.Glyphs['b'] = {12, 0, 10, 0, 9};
  f.Glyphs[' '] = {0, 0, 0, 0, 5};
  f.Glyphs[0xCF] = {22, 0, 14, 1, 13};  // Cyrillic Pe
  return f;
}

// Records the regions the canvas's own text drawing produces.
class TRegionCanvas : public TRecordingCanvas {
 public:
  // Keeps one DrawRegion call as it was received, so tests can check where each glyph landed and
  // how it was tinted.
  struct TRegion {
    TRectF Source;
    TQuad Dest;
    TColor4 Colors;
    uint32_t Fx;
  };
  std::vector<TRegion> Regions;
  void DrawRegion(const TImage&, const TRectF& source, const TQuad& dest, const TColor4& colors, uint32_t fx,
                  uint8_t) override {
    Regions.push_back({source, dest, colors, fx});
  }
  // Sends text to the base TCanvas drawing, which emits one DrawRegion per visible glyph. The
  // recording canvas's own DrawText would list the whole string as a single call instead.
  void DrawText(const TFont& font, std::string_view text, float x, float y, TColor top, TColor bottom,
                uint32_t fx) override {
    TCanvas::DrawText(font, text, x, y, top, bottom, fx);
  }
};

TEST(FontMetrics, WidthHeightScaleInterleave) {
  TFont f = TestFont();
  const std::string text = "Ab " + L1251("П");
  // Unscaled width is the sum of the advances, with left offsets ignored: 11 + 9 + 5 + 13 = 38.
  EXPECT_FLOAT_EQ(f.TextWidth(text), 11 + 9 + 5 + 13);
  EXPECT_FLOAT_EQ(f.TextHeight("X"), 20);
  EXPECT_FLOAT_EQ(f.LineHeight(), 20);
  EXPECT_FLOAT_EQ(f.TextWidth(""), 0);
  EXPECT_FLOAT_EQ(f.TextHeight(""), 0);
  f.Scale = 1.5f;
  f.Interleave = 2;
  // Scale multiplies advances and height, while interleave is added unscaled between neighbouring
  // characters, three gaps for four: 38 × 1.5 + 2 × 3 = 63.
  EXPECT_FLOAT_EQ(f.TextWidth(text), (11 + 9 + 5 + 13) * 1.5f + 2 * 3);
  EXPECT_FLOAT_EQ(f.TextHeight("X"), 30);
}

TEST(FontDrawing, GradientRunsFromTheCellTopToItsBottom) {
  TFont f = TestFont();
  TRegionCanvas canvas;
  const TColor top = 0xFFA0A0A0u, bottom = 0xFFFFFFFFu;
  canvas.DrawText(f, "A b" + L1251("П"), 100, 50, top, bottom, fxBlend);
  ASSERT_EQ(canvas.Regions.size(), 3u);  // the space draws nothing
  // Each glyph starts at the pen plus its left offset. A starts at 100 − 1. b comes after A's
  // advance 11 and the space's 5. Pe comes after b's 9 plus its own offset 1.
  const float lefts[3] = {100 - 1, 100 + 11 + 5, 100 + 11 + 5 + 9 + 1};
  for (size_t i = 0; i < 3; ++i) {
    const auto& r = canvas.Regions[i];
    EXPECT_FLOAT_EQ(r.Dest.P[0].X, lefts[i]) << i;
    EXPECT_FLOAT_EQ(r.Dest.P[0].Y, 50) << i;
    EXPECT_FLOAT_EQ(r.Dest.P[2].Y, 70) << i;  // the whole cell, so the gradient spans it
    EXPECT_EQ(r.Colors, TColor4::Vertical(top, bottom)) << i;
    EXPECT_EQ(r.Fx, fxBlend);
    EXPECT_FLOAT_EQ(r.Source.Height(), 20);
  }
  EXPECT_FLOAT_EQ(canvas.Regions[2].Source.Left, 22);
  EXPECT_FLOAT_EQ(canvas.Regions[2].Source.Width(), 14);
}

TEST(FontDrawing, ScaleAndInterleaveMoveThePen) {
  TFont f = TestFont();
  f.Scale = 2;
  f.Interleave = 3;
  TRegionCanvas canvas;
  canvas.DrawText(f, "Ab", 0, 0, ColorWhite, ColorWhite, fxBlend);
  ASSERT_EQ(canvas.Regions.size(), 2u);
  // Scale 2 doubles A's left offset and width, so A spans −2 to 22. b starts after A's doubled
  // advance of 22 plus the unscaled interleave of 3.
  EXPECT_FLOAT_EQ(canvas.Regions[0].Dest.P[0].X, -2);
  EXPECT_FLOAT_EQ(canvas.Regions[0].Dest.P[1].X, -2 + 24);
  EXPECT_FLOAT_EQ(canvas.Regions[1].Dest.P[0].X, 22 + 3);
  EXPECT_FLOAT_EQ(canvas.Regions[1].Dest.P[2].Y, 40);
}

TEST(FontDrawing, TheRecordingCanvasListsOneTextCall) {
  TFont f = TestFont();
  TRecordingCanvas canvas;
  canvas.DrawText(f, L1251("Пауза"), 400, 280, 0xFF00FFFFu, 0xFF00FFFFu, fxBlend);
  ASSERT_EQ(canvas.Calls.size(), 1u);
  // A text call is named as the font name, a colon, then the text.
  EXPECT_EQ(canvas.Names()[0], "menufont:" + L1251("Пауза"));
  EXPECT_EQ(canvas.Calls[0].Colors, TColor4::Solid(0xFF00FFFFu));
}

}  // namespace
}  // namespace pd
