#include "platform/cpu_canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/shape_geometry.h"

namespace pd {
namespace {

constexpr int MaxTextureSide = 8192;

// 16.16 fixed point. Far beyond any texture or colour (a sliver's steep gradient, a value that
// is not a number) is held to a bound that cannot overflow over a row of pixels.
int64_t Fixed(float v) {
  constexpr double Bound = double(int64_t(1) << 40);
  const double scaled = double(v) * 65536.0;
  return scaled >= -Bound && scaled <= Bound ? std::llround(scaled) : scaled > 0 ? int64_t(Bound) : -int64_t(Bound);
}

void ChannelsOf(TColor c, float* out) {
  out[0] = float(ColorA(c)), out[1] = float(ColorR(c)), out[2] = float(ColorG(c)), out[3] = float(ColorB(c));
}

// Corners land on a grid of 1/256 pixel, as a GPU's rasteriser places them: shapes whose edges
// are meant to meet (the slices of a disc) then share them exactly.
float Snapped(float v) { return std::round(v * 256.0f) / 256.0f; }

// First pixel whose centre is at or right of `edge`; far outside any frame counts as far.
int FirstCentreFrom(float edge) {
  constexpr float Far = 1 << 24;
  if (!(edge > -Far)) return -int(Far);
  if (edge > Far) return int(Far);
  return int(std::ceil(edge - 0.5f));
}

}  // namespace

TCpuCanvas::TCpuCanvas(int width, int height)
    : FrameWidth(width), FrameHeight(height), Frame(size_t(width) * size_t(height), 0xFF000000u),
      Row(size_t(width)), Clip{0, 0, width, height}, Scissor{0, 0, width, height} {
  Textures.push_back({});
}

TTextureId TCpuCanvas::AddTexture(int width, int height, const uint32_t* argb) {
  if (width <= 0 || height <= 0 || width > MaxTextureSide || height > MaxTextureSide || !argb) return 0;
  TTexture t{width, height, std::vector<uint32_t>(argb, argb + size_t(width) * size_t(height))};
  for (size_t id = 1; id < Textures.size(); ++id)
    if (Textures[id].Pixels.empty()) {
      Textures[id] = std::move(t);
      return TTextureId(id);
    }
  Textures.push_back(std::move(t));
  return TTextureId(Textures.size() - 1);
}

void TCpuCanvas::RemoveTexture(TTextureId id) {
  if (id > 0 && id < Textures.size()) Textures[id] = {};
}

void TCpuCanvas::Clear(TColor color) {
  std::fill(Frame.begin(), Frame.end(), color | 0xFF000000u);
  Clip = {0, 0, FrameWidth, FrameHeight};
}

void TCpuCanvas::SetScissor(const TRect& scissor) {
  Scissor = {std::clamp(scissor.Left, 0, FrameWidth), std::clamp(scissor.Top, 0, FrameHeight),
             std::clamp(scissor.Right, 0, FrameWidth), std::clamp(scissor.Bottom, 0, FrameHeight)};
}

void TCpuCanvas::ClearRect(const TRect& rect, TColor color) {
  const int x0 = std::max(rect.Left, Scissor.Left), x1 = std::min(rect.Right, Scissor.Right);
  const int y0 = std::max(rect.Top, Scissor.Top), y1 = std::min(rect.Bottom, Scissor.Bottom);
  for (int y = y0; y < y1 && x0 < x1; ++y) {
    uint32_t* row = Frame.data() + size_t(y) * size_t(FrameWidth);
    std::fill(row + x0, row + x1, color | 0xFF000000u);
  }
}

void TCpuCanvas::SetClipRect(const TRect& clip) {
  Clip = {std::clamp(clip.Left, 0, FrameWidth), std::clamp(clip.Top, 0, FrameHeight),
          std::clamp(clip.Right, 0, FrameWidth), std::clamp(clip.Bottom, 0, FrameHeight)};
}

const TCpuCanvas::TTexture* TCpuCanvas::Find(TTextureId texture) const {
  if (texture == 0 || texture >= Textures.size() || Textures[texture].Pixels.empty()) return nullptr;
  return &Textures[texture];
}

void TCpuCanvas::QuadOf(const TRectF& s, const TQuad& dest, const TColor4& colors,
                        uint8_t mirror, TVertex* out) const {
  float u0 = s.Left, u1 = s.Right, v0 = s.Top, v1 = s.Bottom;
  if (mirror & mirHorizontal) std::swap(u0, u1);
  if (mirror & mirVertical) std::swap(v0, v1);
  const float u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    out[i].X = dest.P[i].X, out[i].Y = dest.P[i].Y, out[i].U = u[i], out[i].V = v[i];
    ChannelsOf(colors.C[i], out[i].C);
  }
}

void TCpuCanvas::DrawRegion(const TImage& image, const TRectF& source, const TQuad& dest, const TColor4& colors,
                            uint32_t fx, uint8_t mirror) {
  DrawTexture(image.Texture, source, dest, colors, fx, mirror);
}

void TCpuCanvas::DrawTexture(TTextureId texture, const TRectF& source, const TQuad& dest, const TColor4& colors,
                             uint32_t fx, uint8_t mirror) {
  const TTexture* t = Find(texture);
  if (!t) return;
  TVertex corners[4];
  QuadOf(source, dest, colors, mirror, corners);
  const TTexels texels{t->Pixels.data(), t->Width, t->Height};
  DrawQuad(&texels, corners, fx, AntialiasOn && !PixelForPixel(dest, source));
}

void TCpuCanvas::DrawBatch(const TImage& image, const TBatchQuad* quads, int count, uint32_t fx) {
  const TTexture* t = Find(image.Texture);
  if (!t) return;
  const TTexels texels{t->Pixels.data(), t->Width, t->Height};
  for (int i = 0; i < count; ++i) {
    const TRectF source = image.PatternRect(quads[i].Pattern);
    TVertex corners[4];
    QuadOf(source, quads[i].Corners, TColor4::Solid(quads[i].Color), mirNone, corners);
    DrawQuad(&texels, corners, fx, AntialiasOn && !PixelForPixel(quads[i].Corners, source));
  }
}

void TCpuCanvas::FillQuad(const TQuad& quad, const TColor4& colors, uint32_t fx) {
  TVertex corners[4];
  for (int i = 0; i < 4; ++i) {
    corners[i].X = quad.P[i].X, corners[i].Y = quad.P[i].Y;
    ChannelsOf(colors.C[i], corners[i].C);
  }
  DrawQuad(nullptr, corners, fx, false);
}

void TCpuCanvas::Line(TPoint2 a, TPoint2 b, TColor colorA, TColor colorB, uint32_t fx) {
  FillQuad(LineQuad(a, b), TColor4{{colorA, colorB, colorB, colorA}}, fx);
}

void TCpuCanvas::FillDisc(TPoint2 center, float radius, TColor color, uint32_t fx) {
  Shape.clear();
  DiscTriangles(center, radius, Shape);
  DrawShape(color, fx);
}

void TCpuCanvas::Ring(TPoint2 center, float radius, TColor color, uint32_t fx) {
  Shape.clear();
  RingTriangles(center, radius, Shape);
  DrawShape(color, fx);
}

void TCpuCanvas::DrawShape(TColor color, uint32_t fx) {
  TVertex v[3];
  for (TVertex& corner : v) ChannelsOf(color, corner.C);
  for (size_t i = 0; i + 2 < Shape.size(); i += 3) {
    for (int k = 0; k < 3; ++k) v[k].X = Shape[i + k].X, v[k].Y = Shape[i + k].Y;
    DrawTriangle(nullptr, v[0], v[1], v[2], fx, false);
  }
}

void TCpuCanvas::DrawQuad(const TTexels* texels, const TVertex* corners, uint32_t fx, bool linear) {
  TVertex q[4] = {corners[0], corners[1], corners[2], corners[3]};
  for (TVertex& v : q) v.X = Snapped(v.X), v.Y = Snapped(v.Y);
  if (DrawUpright(texels, q, fx, linear)) return;
  // The GPU path draws a quad as the triangles 0-1-2 and 0-2-3.
  DrawTriangle(texels, q[0], q[1], q[2], fx, linear);
  DrawTriangle(texels, q[0], q[2], q[3], fx, linear);
}

// An upright quad whose texture coordinates and colours change along one axis each is the
// common case (pictures, text, panels): it is drawn row by row without triangle set-up. The two
// triangles of the GPU path interpolate exactly so for such a quad.
bool TCpuCanvas::DrawUpright(const TTexels* texels, const TVertex* q, uint32_t fx, bool linear) {
  if (!(q[0].Y == q[1].Y && q[1].X == q[2].X && q[2].Y == q[3].Y && q[3].X == q[0].X)) return false;
  if (q[0].U != q[3].U || q[1].U != q[2].U || q[0].V != q[1].V || q[2].V != q[3].V) return false;
  bool vertical = true, horizontal = true;  // the colours change only downwards / only across
  for (int k = 0; k < 4; ++k) {
    vertical = vertical && q[0].C[k] == q[1].C[k] && q[3].C[k] == q[2].C[k];
    horizontal = horizontal && q[0].C[k] == q[3].C[k] && q[1].C[k] == q[2].C[k];
  }
  if (!vertical && !horizontal) return false;
  const float width = q[1].X - q[0].X, height = q[3].Y - q[0].Y;
  if (width == 0 || height == 0) return true;  // covers no pixel centre
  const int x0 = std::max(FirstCentreFrom(std::min(q[0].X, q[1].X)), Clip.Left);
  const int x1 = std::min(FirstCentreFrom(std::max(q[0].X, q[1].X)), Clip.Right);
  const int y0 = std::max(FirstCentreFrom(std::min(q[0].Y, q[3].Y)), Clip.Top);
  const int y1 = std::min(FirstCentreFrom(std::max(q[0].Y, q[3].Y)), Clip.Bottom);
  if (x0 >= x1 || y0 >= y1) return true;
  // Every row is computed from its own y, so rows outside the scissor are simply not drawn.
  const int rowFrom = std::max(y0, Scissor.Top), rowTo = std::min(y1, Scissor.Bottom);

  TSpanSource s;
  s.Linear = linear;
  const float du = (q[1].U - q[0].U) / width, dv = (q[3].V - q[0].V) / height;
  const float xFrom = float(x0) + 0.5f - q[0].X;
  s.U = Fixed(q[0].U + xFrom * du);
  s.DU = Fixed(du);
  if (!vertical)
    for (int k = 0; k < 4; ++k) {
      const float dc = (q[1].C[k] - q[0].C[k]) / width;
      s.C[k] = Fixed(q[0].C[k] + xFrom * dc);
      s.DC[k] = Fixed(dc);
    }
  for (int y = rowFrom; y < rowTo; ++y) {
    const float yFrom = float(y) + 0.5f - q[0].Y;
    s.V = Fixed(q[0].V + yFrom * dv);
    if (vertical)
      for (int k = 0; k < 4; ++k) s.C[k] = Fixed(q[0].C[k] + yFrom * (q[3].C[k] - q[0].C[k]) / height);
    DrawSpan(texels, x0, y, x1 - x0, s, fx);
  }
  return true;
}

void TCpuCanvas::DrawTriangle(const TTexels* texels, TVertex a, TVertex b, TVertex c, uint32_t fx,
                              bool linear) {
  for (TVertex* v : {&a, &b, &c}) v->X = Snapped(v->X), v->Y = Snapped(v->Y);
  float area = (b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y);
  if (!(std::fabs(area) > 1e-12f)) return;  // no area (or not a number)
  if (area < 0) {
    std::swap(b, c);
    area = -area;
  }
  // Each attribute is a plane over the triangle: f = f(a) + dx * (x - a.X) + dy * (y - a.Y).
  auto plane = [&](float fa, float fb, float fc, float& dx, float& dy) {
    dx = ((fb - fa) * (c.Y - a.Y) - (fc - fa) * (b.Y - a.Y)) / area;
    dy = ((fc - fa) * (b.X - a.X) - (fb - fa) * (c.X - a.X)) / area;
  };
  float udx, udy, vdx, vdy, cdx[4], cdy[4];
  plane(a.U, b.U, c.U, udx, udy);
  plane(a.V, b.V, c.V, vdx, vdy);
  for (int k = 0; k < 4; ++k) plane(a.C[k], b.C[k], c.C[k], cdx[k], cdy[k]);

  struct TEdge {
    TVertex From, To;
  };
  const TEdge edges[3] = {{a, b}, {b, c}, {c, a}};
  const float top = std::min({a.Y, b.Y, c.Y}), bottom = std::max({a.Y, b.Y, c.Y});
  const int y0 = std::max({FirstCentreFrom(top), Clip.Top, Scissor.Top});
  const int y1 = std::min({FirstCentreFrom(bottom) + 1, Clip.Bottom, Scissor.Bottom});
  for (int y = y0; y < y1; ++y) {
    const float yc = float(y) + 0.5f;
    int xs = Clip.Left, xe = Clip.Right;
    for (const TEdge& e : edges) {
      // Inside is to the left of each edge as it runs (area > 0). The crossing is computed from
      // the edge's endpoints in one fixed order, so that the two triangles sharing an edge agree.
      const float ey = e.To.Y - e.From.Y;
      if (ey == 0) {
        // A horizontal edge: the row is inside when it lies on the inner side; a row exactly on
        // it belongs to the triangle below (a top edge).
        const float side = (e.To.X - e.From.X) * (yc - e.From.Y);
        if (side < 0 || (side == 0 && !(e.To.X > e.From.X))) xs = xe;
        continue;
      }
      const bool up = e.From.Y > e.To.Y || (e.From.Y == e.To.Y && e.From.X > e.To.X);
      const TVertex& p = up ? e.To : e.From;
      const TVertex& q = up ? e.From : e.To;
      const float crossing = p.X + (yc - p.Y) * (q.X - p.X) / (q.Y - p.Y);
      if (ey < 0) {
        xs = std::max(xs, FirstCentreFrom(crossing));  // a left edge: its pixels are inside
      } else {
        xe = std::min(xe, FirstCentreFrom(crossing));  // a right edge: its pixels are outside
      }
    }
    if (xs >= xe) continue;
    TSpanSource s;
    s.Linear = linear;
    const float dx = float(xs) + 0.5f - a.X, dy = yc - a.Y;
    s.U = Fixed(a.U + udx * dx + udy * dy);
    s.V = Fixed(a.V + vdx * dx + vdy * dy);
    s.DU = Fixed(udx), s.DV = Fixed(vdx);
    for (int k = 0; k < 4; ++k) {
      s.C[k] = Fixed(a.C[k] + cdx[k] * dx + cdy[k] * dy);
      s.DC[k] = Fixed(cdx[k]);
    }
    DrawSpan(texels, xs, y, xe - xs, s, fx);
  }
}

void TCpuCanvas::DrawSpan(const TTexels* texels, int x, int y, int count, const TSpanSource& whole, uint32_t fx) {
  // Cut to the scissor. Texture coordinates and colours step by whole fixed-point amounts per
  // pixel, so the cut span's first pixel gets exactly what the whole span gave it. A filtered
  // span that the whole would not filter along its row might be for a shorter part (rounded
  // differently): such a span is sampled whole and only its part inside the scissor blended.
  const int from = std::max(x, Scissor.Left), to = std::min(x + count, Scissor.Right);
  if (from >= to) return;
  if (from != x || to != x + count) {
    if (texels && whole.Linear && whole.DV == 0 && !FiltersAlongRow(*texels, whole, count)) {
      SampleSpan(*texels, whole, Row.data(), count);
      if (!whole.White()) ModulateSpan(whole, Row.data(), count);
      BlendSpan(Row.data() + (from - x), Frame.data() + size_t(y) * size_t(FrameWidth) + size_t(from), to - from, fx);
      return;
    }
    TSpanSource cut = whole;
    const int64_t skip = from - x;
    cut.U += skip * cut.DU, cut.V += skip * cut.DV;
    for (int k = 0; k < 4; ++k) cut.C[k] += skip * cut.DC[k];
    DrawSpan(texels, from, y, to - from, cut, fx);
    return;
  }
  const TSpanSource& s = whole;
  uint32_t* dst = Frame.data() + size_t(y) * size_t(FrameWidth) + size_t(x);
  const bool white = s.White();
  if (!texels) {
    ColorSpan(s, Row.data(), count);
    BlendSpan(Row.data(), dst, count, fx);
    return;
  }
  // Pixel for pixel and untinted: the texture's own row is the source.
  if (const uint32_t* run = white ? TexelRun(*texels, s, count) : nullptr) {
    BlendSpan(run, dst, count, fx);
    return;
  }
  SampleSpan(*texels, s, Row.data(), count);
  if (!white) ModulateSpan(s, Row.data(), count);
  BlendSpan(Row.data(), dst, count, fx);
}

}  // namespace pd
