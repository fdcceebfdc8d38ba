/*
 * Each drawing call of TQuietCanvas is passed on to the wrapped canvas unless the quiet flag is
 * set, and is otherwise dropped. The flag is a reference to TQuietDevice::Quiet, so when
 * TSnapHost::SetQuiet switches the device it also switches every drawing call here. Clip,
 * antialias and flush calls are passed on whatever the flag says, so settings the game makes
 * during quiet frames are still in place when drawing resumes.
 */
#include "pdsnap/quiet_device.h"

namespace pdsnap {

void TQuietCanvas::DrawRegion(const pd::TImage& image, const pd::TRectF& source, const pd::TQuad& dest,
                              const pd::TColor4& colors, uint32_t fx, uint8_t mirror) {
  if (!Quiet) Real.DrawRegion(image, source, dest, colors, fx, mirror);
}

void TQuietCanvas::DrawImage(const pd::TImage& image, int pattern, const pd::TQuad& dest,
                             const pd::TColor4& colors, uint32_t fx, uint8_t mirror) {
  if (!Quiet) Real.DrawImage(image, pattern, dest, colors, fx, mirror);
}

void TQuietCanvas::DrawBatch(const pd::TImage& image, const pd::TBatchQuad* quads, int count, uint32_t fx) {
  if (!Quiet) Real.DrawBatch(image, quads, count, fx);
}

void TQuietCanvas::FillQuad(const pd::TQuad& quad, const pd::TColor4& colors, uint32_t fx) {
  if (!Quiet) Real.FillQuad(quad, colors, fx);
}

void TQuietCanvas::Line(pd::TPoint2 a, pd::TPoint2 b, pd::TColor colorA, pd::TColor colorB, uint32_t fx) {
  if (!Quiet) Real.Line(a, b, colorA, colorB, fx);
}

void TQuietCanvas::FillDisc(pd::TPoint2 center, float radius, pd::TColor color, uint32_t fx) {
  if (!Quiet) Real.FillDisc(center, radius, color, fx);
}

void TQuietCanvas::Ring(pd::TPoint2 center, float radius, pd::TColor color, uint32_t fx) {
  if (!Quiet) Real.Ring(center, radius, color, fx);
}

void TQuietCanvas::DrawText(const pd::TFont& font, std::string_view text, float x, float y, pd::TColor top,
                            pd::TColor bottom, uint32_t fx) {
  if (!Quiet) Real.DrawText(font, text, x, y, top, bottom, fx);
}

}  // namespace pdsnap
