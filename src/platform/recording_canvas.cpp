#include "platform/recording_canvas.h"

namespace pd {

void TRecordingCanvas::DrawRegion(const TImage& image, const TRectF&, const TQuad& dest,
                                  const TColor4& colors, uint32_t fx, uint8_t mirror) {
  Add({TDrawCall::dcRegion, image.Name, 0, dest.P[0].X, dest.P[0].Y, colors, fx, {}, mirror});
}

void TRecordingCanvas::DrawImage(const TImage& image, int pattern, const TQuad& dest,
                                 const TColor4& colors, uint32_t fx, uint8_t mirror) {
  Add({TDrawCall::dcImage, image.Name, pattern, dest.P[0].X, dest.P[0].Y, colors, fx, {}, mirror});
}

void TRecordingCanvas::DrawBatch(const TImage& image, const TBatchQuad* quads, int count, uint32_t fx) {
  float x = count > 0 ? quads[0].Corners.P[0].X : 0, y = count > 0 ? quads[0].Corners.P[0].Y : 0;
  Add({TDrawCall::dcBatch, image.Name, count, x, y, {}, fx, {}, 0});
}

void TRecordingCanvas::FillQuad(const TQuad& quad, const TColor4& colors, uint32_t fx) {
  Add({TDrawCall::dcQuad, {}, 0, quad.P[0].X, quad.P[0].Y, colors, fx, {}, 0});
}

void TRecordingCanvas::Line(TPoint2 a, TPoint2, TColor colorA, TColor colorB, uint32_t fx) {
  Add({TDrawCall::dcLine, {}, 0, a.X, a.Y, TColor4{{colorA, colorB, colorB, colorA}}, fx, {}, 0});
}

void TRecordingCanvas::FillDisc(TPoint2 c, float radius, TColor color, uint32_t fx) {
  Add({TDrawCall::dcDisc, {}, int(radius), c.X, c.Y, TColor4::Solid(color), fx, {}, 0});
}

void TRecordingCanvas::Ring(TPoint2 c, float radius, TColor color, uint32_t fx) {
  Add({TDrawCall::dcRing, {}, int(radius), c.X, c.Y, TColor4::Solid(color), fx, {}, 0});
}

void TRecordingCanvas::DrawText(const TFont& font, std::string_view text, float x, float y, TColor top,
                                TColor bottom, uint32_t fx) {
  Add({TDrawCall::dcText, font.Name, 0, x, y, TColor4::Vertical(top, bottom), fx, std::string(text), 0});
}

std::vector<std::string> TRecordingCanvas::Names() const {
  std::vector<std::string> out;
  for (const auto& c : Calls) out.push_back(c.Kind == TDrawCall::dcText ? c.Name + ":" + c.Text : c.Name);
  return out;
}

}  // namespace pd
