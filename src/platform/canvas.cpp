/*
 * Draws images, text, rectangles and rotated quads on top of DrawRegion, FillQuad and Line. The
 * image calls other than DrawBeneath build a destination quad and colours and pass them to
 * DrawImage. DrawImage chooses the blend through CheapestBlend and, when SeamlessEdges is on and
 * the image has part lists, draws it piece by piece rather than as one region. DrawBeneath draws
 * only the rectangles that UncoveredRects leaves outside the hidden list. RotatedQuad supplies the
 * corners that particles and rotated sprites use.
 */
#include "platform/canvas.h"

#include <cmath>

#include "platform/image_parts.h"

namespace pd {

void TCanvas::DrawImage(const TImage& image, int pattern, const TQuad& dest, const TColor4& colors,
                        uint32_t fx, uint8_t mirror) {
  // The blend is chosen once, before the branch, so the whole-region path and the pieced path use
  // the same code.
  fx = CheapestBlend(image, colors, fx);
  // Without seamless edges, or for an image with neither part list, the whole pattern rectangle is
  // drawn as one region.
  if (!SeamlessEdges() || (image.Parts.empty() && image.SolidParts.empty())) {
    DrawRegion(image, image.PatternRect(pattern), dest, colors, fx, mirror);
    return;
  }
  TPartDraw parts[MaxImageParts];
  auto drawParts = [&](int count, uint32_t partFx) {
    for (int i = 0; i < count; ++i) DrawRegion(image, parts[i].Source, parts[i].Dest, parts[i].Colors, partFx, mirror);
  };
  // The solid and see-through lists are drawn separately only when the image has solid parts and
  // DrawnAsIs holds. Otherwise VisibleParts supplies the pieces and all of them use fx.
  if (!image.SolidParts.empty() && DrawnAsIs(image, dest, colors, fx)) {
    // The solid pieces blend nothing: copied, all in one batch (no two pieces overlap, so their
    // order is free), then the rest blended.
    drawParts(PiecesOnto(image, image.SolidParts, pattern, dest, colors, mirror, parts, int(MaxImageParts)), fxNone);
    // The see-through pieces keep the caller's blend and are drawn after the solid ones.
    drawParts(PiecesOnto(image, image.SeeThroughParts, pattern, dest, colors, mirror, parts, int(MaxImageParts)), fx);
    return;
  }
  drawParts(VisibleParts(image, pattern, dest, colors, mirror, parts, int(MaxImageParts)), fx);
}

void TCanvas::DrawBatch(const TImage& image, const TBatchQuad* quads, int count, uint32_t fx) {
  for (int i = 0; i < count; ++i)
    DrawImage(image, quads[i].Pattern, quads[i].Corners, TColor4::Solid(quads[i].Color), fx);
}

void TCanvas::DrawText(const TFont& font, std::string_view text, float x, float y, TColor top,
                       TColor bottom, uint32_t fx) {
  const float cell = font.LineHeight();
  // Style bit value 2 shifts the top edge right by a fifth of the line height; a 20-pixel line
  // moves the top corners by 4.
  const float slant = (font.Style & 2) ? cell * 0.2f : 0.0f;
  float pen = x;
  // unsigned char makes bytes above 127 index glyphs 128 to 255 rather than a negative slot.
  for (unsigned char ch : text) {
    const TGlyph& g = font.Glyphs[ch];
    // A glyph with no width still advances the pen, so a space takes room without drawing.
    if (g.Width > 0 && font.CellHeight > 0) {
      float left = pen + float(g.Left) * font.Scale, right = left + float(g.Width) * font.Scale;
      // Only the top corners get the slant; the quad runs from top left, clockwise.
      TQuad q{{{left + slant, y}, {right + slant, y}, {right, y + cell}, {left, y + cell}}};
      TRectF src{float(g.X), float(g.Y), float(g.X + g.Width), float(g.Y + font.CellHeight)};
      DrawRegion(font.Atlas, src, q, TColor4::Vertical(top, bottom), fx, mirNone);
    }
    // The advance is scaled, while Interleave is added unscaled.
    pen += float(g.Advance) * font.Scale + font.Interleave;
  }
}

void TCanvas::Draw(const TImage& image, float x, float y, int pattern, uint32_t fx) {
  DrawColored(image, x, y, pattern, TColor4{}, fx);
}

void TCanvas::DrawColored(const TImage& image, float x, float y, int pattern, const TColor4& colors,
                          uint32_t fx, uint8_t mirror) {
  DrawImage(image, pattern,
            TQuad::FromRect(x, y, x + float(image.PatternWidth), y + float(image.PatternHeight)),
            colors, fx, mirror);
}

void TCanvas::DrawStretch(const TImage& image, int pattern, const TRectF& dest, const TColor4& colors,
                          uint32_t fx) {
  DrawImage(image, pattern, TQuad::FromRect(dest.Left, dest.Top, dest.Right, dest.Bottom), colors, fx);
}

void TCanvas::DrawRotated(const TImage& image, int pattern, float cx, float cy, float angle,
                          float scale, const TColor4& colors, uint32_t fx, uint8_t mirror) {
  DrawImage(image, pattern,
            RotatedQuad(cx, cy, float(image.PatternWidth), float(image.PatternHeight), angle, scale),
            colors, fx, mirror);
}

void TCanvas::DrawBeneath(const TImage& image, int x, int y, uint32_t fx, const std::vector<TRect>& hidden) {
  if (hidden.empty() || !SeamlessEdges()) {
    Draw(image, float(x), float(y), 0, fx);
    return;
  }
  thread_local std::vector<TRect> visible;  // kept between frames: no allocation per frame
  // visible is refilled with the parts of the image's screen rectangle not covered by hidden.
  UncoveredRects({x, y, x + image.PatternWidth, y + image.PatternHeight}, hidden, visible);
  const TRectF whole = image.PatternRect(0);
  fx = CheapestBlend(image, TColor4{}, fx);
  for (const TRect& r : visible)
    DrawRegion(image,
               {whole.Left + float(r.Left - x), whole.Top + float(r.Top - y), whole.Left + float(r.Right - x),
                whole.Top + float(r.Bottom - y)},
               TQuad::FromRect(float(r.Left), float(r.Top), float(r.Right), float(r.Bottom)), TColor4{}, fx, mirNone);
}

void TCanvas::FillRect(const TRect& r, const TColor4& colors, uint32_t fx) {
  FillQuad(TQuad::FromRect(float(r.Left), float(r.Top), float(r.Right), float(r.Bottom)), colors, fx);
}

void TCanvas::FrameRect(const TRect& r, const TColor4& c, uint32_t fx) {
  // Lines run through pixel numbers, so the outline lands on the rectangle's edge pixels.
  float l = float(r.Left), t = float(r.Top);
  // With Left 0 and Right 10, the right edge is drawn at pixel 9.
  float rr = float(r.Right) - 1, b = float(r.Bottom) - 1;
  // Corner colours run C[0] top left, C[1] top right, C[2] bottom right and C[3] bottom left, and
  // each edge blends between the colours of its two ends.
  Line({l, t}, {rr, t}, c.C[0], c.C[1], fx);
  Line({rr, t}, {rr, b}, c.C[1], c.C[2], fx);
  Line({rr, b}, {l, b}, c.C[2], c.C[3], fx);
  Line({l, b}, {l, t}, c.C[3], c.C[0], fx);
}

TQuad RotatedQuad(float cx, float cy, float w, float h, float angle, float scale) {
  // w 32, h 16 and scale 2 give half extents of 32 and 16.
  const float hw = w * 0.5f * scale, hh = h * 0.5f * scale;
  const float c = std::cos(angle), s = std::sin(angle);
  const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  TQuad q;
  for (int i = 0; i < 4; ++i) {
    // Rotates each corner about the centre; angle 0 gives the box from (cx-hw, cy-hh) to (cx+hw,
    // cy+hh).
    q.P[i].X = cx + corners[i][0] * c - corners[i][1] * s;
    q.P[i].Y = cy + corners[i][0] * s + corners[i][1] * c;
  }
  return q;
}

}  // namespace pd
