/*
 * Records each canvas call as one TDrawCall in Calls and, while Recording is on, adds to Filled
 * the pixels the call would cover. Quads count their area inside Clip through Fill, images count
 * the parts VisibleParts returns, text counts its glyph cells and discs count pi times radius
 * squared. Lines and rings add nothing to Filled.
 */
#include "platform/recording_canvas.h"

namespace pd {

void TRecordingCanvas::DrawRegion(const TImage& image, const TRectF&, const TQuad& dest,
                                  const TColor4& colors, uint32_t fx, uint8_t mirror) {
  Fill(dest);
  Add({TDrawCall::dcRegion, image.Name, 0, dest.P[0].X, dest.P[0].Y, colors, fx, {}, mirror});
}

void TRecordingCanvas::DrawImage(const TImage& image, int pattern, const TQuad& dest,
                                 const TColor4& colors, uint32_t fx, uint8_t mirror) {
  // Parts are worked out only while recording, so benchmarks with Recording off skip that work;
  // the recorded call still names the whole image.
  if (Recording) {
    TPartDraw parts[MaxImageParts];
    const int n = VisibleParts(image, pattern, dest, colors, mirror, parts, int(MaxImageParts));
    for (int i = 0; i < n; ++i) Fill(parts[i].Dest);
  }
  Add({TDrawCall::dcImage, image.Name, pattern, dest.P[0].X, dest.P[0].Y, colors, fx, {}, mirror});
}

void TRecordingCanvas::DrawBatch(const TImage& image, const TBatchQuad* quads, int count, uint32_t fx) {
  // One call stands for the whole batch: Pattern holds the quad count, and the position is the
  // first quad's first corner, or 0,0 when empty.
  float x = count > 0 ? quads[0].Corners.P[0].X : 0, y = count > 0 ? quads[0].Corners.P[0].Y : 0;
  for (int i = 0; i < count; ++i) Fill(quads[i].Corners);
  Add({TDrawCall::dcBatch, image.Name, count, x, y, {}, fx, {}, 0});
}

void TRecordingCanvas::FillQuad(const TQuad& quad, const TColor4& colors, uint32_t fx) {
  Fill(quad);
  Add({TDrawCall::dcQuad, {}, 0, quad.P[0].X, quad.P[0].Y, colors, fx, {}, 0});
}

void TRecordingCanvas::Line(TPoint2 a, TPoint2, TColor colorA, TColor colorB, uint32_t fx) {
  Add({TDrawCall::dcLine, {}, 0, a.X, a.Y, TColor4{{colorA, colorB, colorB, colorA}}, fx, {}, 0});
}

void TRecordingCanvas::FillDisc(TPoint2 c, float radius, TColor color, uint32_t fx) {
  if (Recording) Filled += 3.14159265 * double(radius) * double(radius);
  // The radius is truncated into Pattern, so 2.9 records 2.
  Add({TDrawCall::dcDisc, {}, int(radius), c.X, c.Y, TColor4::Solid(color), fx, {}, 0});
}

void TRecordingCanvas::Ring(TPoint2 c, float radius, TColor color, uint32_t fx) {
  Add({TDrawCall::dcRing, {}, int(radius), c.X, c.Y, TColor4::Solid(color), fx, {}, 0});
}

void TRecordingCanvas::DrawText(const TFont& font, std::string_view text, float x, float y, TColor top,
                                TColor bottom, uint32_t fx) {
  if (Recording) {  // the glyphs' cells, as the canvas draws them
    float pen = x;
    // Each byte indexes Glyphs directly; the pen moves by the scaled advance plus Interleave, and
    // zero-width glyphs only move it.
    for (unsigned char ch : text) {
      const TGlyph& g = font.Glyphs[ch];
      const float left = pen + float(g.Left) * font.Scale;
      if (g.Width > 0) Fill(TQuad::FromRect(left, y, left + float(g.Width) * font.Scale, y + font.LineHeight()));
      pen += float(g.Advance) * font.Scale + font.Interleave;
    }
  }
  Add({TDrawCall::dcText, font.Name, 0, x, y, TColor4::Vertical(top, bottom), fx, std::string(text), 0});
}

std::vector<std::string> TRecordingCanvas::Names() const {
  std::vector<std::string> out;
  for (const auto& c : Calls) out.push_back(c.Kind == TDrawCall::dcText ? c.Name + ":" + c.Text : c.Name);
  return out;
}

}  // namespace pd
