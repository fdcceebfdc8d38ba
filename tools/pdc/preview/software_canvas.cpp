/*
 * Rasterises canvas calls on the CPU into packed 0xAARRGGBB words. Each quad, line or disc becomes
 * triangles. Every covered pixel centre gets barycentric weights that mix the corner colours and
 * texture coordinates, a texel is multiplied in, and the decoded blend code mixes the result into
 * the target. Textures are copied into a table indexed by the id the device hands out, with slot 0
 * kept empty so that id 0 names nothing. The clip rectangle and the smoothing flag are set between
 * calls and read by every triangle.
 */
#include "pdc/preview/software_canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/blend.h"

namespace pdc {
namespace {

// Splits a packed colour into alpha, red, green and blue in 0..1, in that order, because alpha
// sits in the top byte.
void Unpack(pd::TColor c, float (&out)[4]) {
  out[0] = float(c >> 24) / 255.0f;
  out[1] = float((c >> 16) & 0xFF) / 255.0f;
  out[2] = float((c >> 8) & 0xFF) / 255.0f;
  out[3] = float(c & 0xFF) / 255.0f;
}

// Inverse of Unpack: each channel is clamped to 0..1 and rounded, so 0.5 becomes 128.
uint32_t Pack(const float (&c)[4]) {
  auto b = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return (b(c[0]) << 24) | (b(c[1]) << 16) | (b(c[2]) << 8) | b(c[3]);
}

// Factor of one colour channel (channel 0 is alpha) for a blend factor.
float Factor(pd::TBlendFactor f, const float (&s)[4], const float (&d)[4], int ch) {
  switch (f) {
    case pd::TBlendFactor::Zero: return 0;
    case pd::TBlendFactor::One: return 1;
    case pd::TBlendFactor::SrcColor: return s[ch];
    case pd::TBlendFactor::InvSrcColor: return 1 - s[ch];
    case pd::TBlendFactor::SrcAlpha: return s[0];
    case pd::TBlendFactor::InvSrcAlpha: return 1 - s[0];
    case pd::TBlendFactor::DestAlpha: return d[0];
    case pd::TBlendFactor::InvDestAlpha: return 1 - d[0];
    case pd::TBlendFactor::DestColor: return d[ch];
    case pd::TBlendFactor::InvDestColor: return 1 - d[ch];
    // Saturated source alpha gives 1 on the alpha channel and min(source alpha, 1 - destination
    // alpha) on each colour channel.
    case pd::TBlendFactor::SrcAlphaSat: return ch == 0 ? 1 : std::min(s[0], 1 - d[0]);
  }
  // Reached only for a factor outside the listed cases, which then acts as One.
  return 1;
}

}  // namespace

TSoftwareCanvas::TSoftwareCanvas(int width, int height, pd::TColor background)
    : W(width), H(height), Target(size_t(width) * size_t(height), background | 0xFF000000u), Clip{0, 0, width, height} {
  // Slot 0 is an empty texture, so bound ids start at 1.
  Textures.emplace_back();
}

void TSoftwareCanvas::BindTexture(pd::TTextureId id, int width, int height, const uint32_t* argb) {
  // Grows the table so the id indexes it directly; any ids skipped on the way get empty slots.
  if (Textures.size() <= id) Textures.resize(id + 1);
  // The pixels are copied here, so the caller's buffer is not needed after the call.
  Textures[id] = {width, height, std::vector<uint32_t>(argb, argb + size_t(width) * size_t(height))};
}

void TSoftwareCanvas::UnbindTexture(pd::TTextureId id) {
  // Empties the slot instead of erasing it, so higher ids keep their index; an id past the table
  // is ignored.
  if (id < Textures.size()) Textures[id] = {};
}

void TSoftwareCanvas::Sample(const TTexture& t, float u, float v, float (&out)[4]) const {
  auto texel = [&t](int x, int y, float (&c)[4]) {
    // Clamps to the edge: coordinates outside the texture read the nearest border texel.
    x = std::clamp(x, 0, t.Width - 1);
    y = std::clamp(y, 0, t.Height - 1);
    Unpack(t.Argb[size_t(y) * size_t(t.Width) + size_t(x)], c);
  };
  if (!Smooth) {
    // Nearest texel, with u and v in texel units, so u 3.7 reads column 3.
    texel(int(std::floor(u)), int(std::floor(v)), out);
    return;
  }
  // Texel centres sit at half units, so the shift picks the four texels around the point. For u
  // 3.7: fx is 3.2, x0 is 3 and ax is 0.2, giving 80% of column 3 and 20% of column 4.
  const float fx = u - 0.5f, fy = v - 0.5f;
  const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  const float ax = fx - float(x0), ay = fy - float(y0);
  float c00[4], c10[4], c01[4], c11[4];
  texel(x0, y0, c00);
  texel(x0 + 1, y0, c10);
  texel(x0, y0 + 1, c01);
  texel(x0 + 1, y0 + 1, c11);
  for (int i = 0; i < 4; ++i)
    out[i] = (c00[i] * (1 - ax) + c10[i] * ax) * (1 - ay) + (c01[i] * (1 - ax) + c11[i] * ax) * ay;
}

void TSoftwareCanvas::Blend(uint32_t& dst, const float (&s)[4], uint32_t fx) const {
  float d[4];
  Unpack(dst, d);
  const pd::TBlendDesc desc = pd::DecodeBlend(fx);
  float out[4];
  for (int ch = 0; ch < 4; ++ch) {
    const float a = s[ch] * Factor(desc.Src, s, d, ch), b = d[ch] * Factor(desc.Dest, s, d, ch);
    switch (desc.Op) {
      case pd::TBlendOp::Add: out[ch] = a + b; break;
      case pd::TBlendOp::RevSubtract: out[ch] = b - a; break;
      case pd::TBlendOp::Subtract: out[ch] = a - b; break;
      // Min and Max compare the raw source and destination channels and ignore both factors.
      case pd::TBlendOp::Min: out[ch] = std::min(s[ch], d[ch]); break;
      case pd::TBlendOp::Max: out[ch] = std::max(s[ch], d[ch]); break;
    }
  }
  out[0] = 1;  // the picture itself stays opaque
  dst = Pack(out);
}

void TSoftwareCanvas::Triangle(const TVertex& a, const TVertex& b, const TVertex& c, const TTexture* texture,
                               uint32_t fx) {
  // Twice the signed area. Its sign carries the winding, so dividing by it below makes the weights
  // positive inside for either winding.
  const float area = (b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y);
  // Collinear or repeated corners draw nothing, which also avoids dividing by almost zero.
  if (std::fabs(area) < 1e-6f) return;
  // The bounding box is cut to both the clip rectangle and the picture; the right and bottom
  // bounds are exclusive.
  const int x0 = std::max({Clip.Left, 0, int(std::floor(std::min({a.X, b.X, c.X})))});
  const int x1 = std::min({Clip.Right, W, int(std::ceil(std::max({a.X, b.X, c.X})))});
  const int y0 = std::max({Clip.Top, 0, int(std::floor(std::min({a.Y, b.Y, c.Y})))});
  const int y1 = std::min({Clip.Bottom, H, int(std::ceil(std::max({a.Y, b.Y, c.Y})))});
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // Coverage and interpolation are taken at the pixel centre.
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      const float w0 = ((b.X - px) * (c.Y - py) - (c.X - px) * (b.Y - py)) / area;
      const float w1 = ((c.X - px) * (a.Y - py) - (a.X - px) * (c.Y - py)) / area;
      const float w2 = 1 - w0 - w1;
      // A pixel is covered when all three weights are non-negative, so a centre lying exactly on
      // an edge counts.
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      float s[4];
      for (int i = 0; i < 4; ++i) s[i] = a.C[i] * w0 + b.C[i] * w1 + c.C[i] * w2;
      // An unbound slot has no pixels and is skipped, leaving the vertex colour alone.
      if (texture && !texture->Argb.empty()) {
        float t[4];
        Sample(*texture, a.U * w0 + b.U * w1 + c.U * w2, a.V * w0 + b.V * w1 + c.V * w2, t);
        // Modulation: the texel is multiplied into the interpolated colour on every channel, alpha
        // included.
        for (int i = 0; i < 4; ++i) s[i] *= t[i];
      }
      Blend(Target[size_t(y) * size_t(W) + size_t(x)], s, fx);
    }
}

void TSoftwareCanvas::Quad(const pd::TQuad& q, const pd::TColor4& colors, const float* u, const float* v,
                           const TTexture* texture, uint32_t fx) {
  TVertex p[4];
  for (int i = 0; i < 4; ++i) {
    p[i] = {q.P[i].X, q.P[i].Y, u[i], v[i], {}};
    Unpack(colors.C[i], p[i].C);
  }
  // The quad is split along its 0–2 diagonal into the triangles 0-1-2 and 0-2-3.
  Triangle(p[0], p[1], p[2], texture, fx);
  Triangle(p[0], p[2], p[3], texture, fx);
}

void TSoftwareCanvas::DrawRegion(const pd::TImage& image, const pd::TRectF& s, const pd::TQuad& dest,
                                 const pd::TColor4& colors, uint32_t fx, uint8_t mirror) {
  // Id 0, or an id beyond the table, draws nothing.
  if (image.Texture == 0 || image.Texture >= Textures.size()) return;
  float u0 = s.Left, u1 = s.Right, v0 = s.Top, v1 = s.Bottom;
  // Mirroring swaps the source edges, so the same destination corners read the opposite side.
  if (mirror & pd::mirHorizontal) std::swap(u0, u1);
  if (mirror & pd::mirVertical) std::swap(v0, v1);
  // Source corners run top-left, top-right, bottom-right, bottom-left and are matched to the
  // destination corners in that order.
  const float u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
  Quad(dest, colors, u, v, &Textures[image.Texture], fx);
}

void TSoftwareCanvas::FillQuad(const pd::TQuad& quad, const pd::TColor4& colors, uint32_t fx) {
  const float zero[4] = {0, 0, 0, 0};
  Quad(quad, colors, zero, zero, nullptr, fx);
}

void TSoftwareCanvas::Line(pd::TPoint2 a, pd::TPoint2 b, pd::TColor colorA, pd::TColor colorB, uint32_t fx) {
  const float dx = b.X - a.X, dy = b.Y - a.Y, len = std::sqrt(dx * dx + dy * dy);
  // Zero-length lines are dropped so the normal never divides by zero.
  if (len < 1e-4f) return;
  // The unit normal is scaled to half a pixel, giving a one-pixel-wide band centred on the
  // segment. A segment along x of length 10 gives a normal of (0, 0.5).
  const float nx = -dy / len * 0.5f, ny = dx / len * 0.5f;
  FillQuad(pd::TQuad{{{a.X + nx, a.Y + ny}, {b.X + nx, b.Y + ny}, {b.X - nx, b.Y - ny}, {a.X - nx, a.Y - ny}}},
           pd::TColor4{{colorA, colorB, colorB, colorA}}, fx);
}

void TSoftwareCanvas::FillDisc(pd::TPoint2 c, float radius, pd::TColor color, uint32_t fx) {
  constexpr int Segments = 48;
  for (int i = 0; i < Segments; ++i) {
    // 6.2831853 is two pi, so each of the 48 fan segments spans 7.5 degrees.
    const float a0 = float(i) * 6.2831853f / Segments, a1 = float(i + 1) * 6.2831853f / Segments;
    TVertex v[3] = {{c.X, c.Y, 0, 0, {}},
                    {c.X + radius * std::cos(a0), c.Y + radius * std::sin(a0), 0, 0, {}},
                    {c.X + radius * std::cos(a1), c.Y + radius * std::sin(a1), 0, 0, {}}};
    for (TVertex& p : v) Unpack(color, p.C);
    Triangle(v[0], v[1], v[2], nullptr, fx);
  }
}

void TSoftwareCanvas::Ring(pd::TPoint2 c, float radius, pd::TColor color, uint32_t fx) {
  constexpr int Segments = 48;
  for (int i = 0; i < Segments; ++i) {
    const float a0 = float(i) * 6.2831853f / Segments, a1 = float(i + 1) * 6.2831853f / Segments;
    // The outline is drawn as 48 one-pixel lines joining consecutive points on the circle.
    Line({c.X + radius * std::cos(a0), c.Y + radius * std::sin(a0)},
         {c.X + radius * std::cos(a1), c.Y + radius * std::sin(a1)}, color, color, fx);
  }
}

void TSoftwareCanvas::Fill(const pd::TRect& r, pd::TColor top, pd::TColor bottom) {
  FillQuad(pd::TQuad::FromRect(float(r.Left), float(r.Top), float(r.Right), float(r.Bottom)),
           pd::TColor4::Vertical(top | 0xFF000000u, bottom | 0xFF000000u), pd::fxNone);
}

void TSoftwareCanvas::Checkerboard(const pd::TRect& r, int cell, pd::TColor a, pd::TColor b) {
  // Writes pixels directly, with no clip and no blending. Cells are counted from the rectangle's
  // corner, so colour a starts at its top-left. cell must not be zero.
  for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, H); ++y)
    for (int x = std::max(r.Left, 0); x < std::min(r.Right, W); ++x)
      Target[size_t(y) * size_t(W) + size_t(x)] =
          0xFF000000u | ((((x - r.Left) / cell + (y - r.Top) / cell) % 2) ? b : a);
}

pd::TTextureId TSoftwareRenderDevice::CreateTexture(int width, int height, const uint32_t* argb) {
  // Empty sizes or null pixels give id 0, which DrawRegion treats as no texture.
  if (width <= 0 || height <= 0 || !argb) return 0;
  // Ids rise from 1 and are not reused after DestroyTexture.
  const pd::TTextureId id = Next++;
  Surface.BindTexture(id, width, height, argb);
  return id;
}

}  // namespace pdc
