#include "platform/pixel_spans.h"

#include <algorithm>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace pd {
namespace {

constexpr uint32_t Opaque = 0xFF000000u;

// round(x / 255) for x up to 255 * 255, in both 16-bit lanes of a packed word.
inline uint32_t Div255Lanes(uint32_t x) {
  x += 0x00800080u;
  return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Source alpha, inverse source alpha, add: the ordinary see-through picture.
inline uint32_t AlphaOver(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 255) return s | Opaque;
  if (a == 0) return d;
  const uint32_t rb = Div255Lanes((s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * (255 - a));
  const uint32_t g = Div255Lanes(((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * (255 - a));
  return Opaque | rb | (g << 8);
}

// AlphaOver along a span. With SSE2 (every x86-64) four pixels at a time: each channel in a
// 16-bit lane, multiplied by its pixel's alpha, rounded as Div255 does; runs of fully opaque or
// fully transparent pixels are copied or skipped whole.
void AlphaOverSpan(const uint32_t* src, uint32_t* dst, int count) {
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(), alphaMask = _mm_set1_epi32(int(Opaque));
  const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i alpha = _mm_and_si128(s, alphaMask);
    const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask));
    if (opaque == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    auto mix = [&](__m128i s16, __m128i d16) {
      // Every lane of a pixel holds its alpha (lane 3 of each group of four).
      const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
      __m128i x = _mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, _mm_sub_epi16(full, a)));
      x = _mm_add_epi16(x, half);
      return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    const __m128i low = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i high = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_packus_epi16(low, high), alphaMask));
  }
#endif
  for (; i < count; ++i) dst[i] = AlphaOver(src[i], dst[i]);
}

// Source alpha, one, add: light added to what is there.
inline uint32_t AddLight(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  uint32_t out = Opaque;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t c = ((d >> shift) & 0xFFu) + Div255(((s >> shift) & 0xFFu) * a);
    out |= std::min(c, 255u) << shift;
  }
  return out;
}

// A factor for one channel (0-255). The frame is opaque, so its alpha is 255; a saturated
// source alpha is taken as the source alpha, as the GPU path draws it.
inline uint32_t Factor(TBlendFactor f, uint32_t sc, uint32_t sa, uint32_t dc) {
  switch (f) {
    case TBlendFactor::Zero: return 0;
    case TBlendFactor::One: return 255;
    case TBlendFactor::SrcColor: return sc;
    case TBlendFactor::InvSrcColor: return 255 - sc;
    case TBlendFactor::SrcAlpha:
    case TBlendFactor::SrcAlphaSat: return sa;
    case TBlendFactor::InvSrcAlpha: return 255 - sa;
    case TBlendFactor::DestAlpha: return 255;
    case TBlendFactor::InvDestAlpha: return 0;
    case TBlendFactor::DestColor: return dc;
    case TBlendFactor::InvDestColor: return 255 - dc;
  }
  return 255;
}

inline uint32_t BlendAny(uint32_t s, uint32_t d, const TBlendDesc& b) {
  const uint32_t sa = s >> 24;
  uint32_t out = Opaque;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t sc = (s >> shift) & 0xFFu, dc = (d >> shift) & 0xFFu;
    int32_t c = 0;
    if (b.Op == TBlendOp::Min) {
      c = int32_t(std::min(sc, dc));
    } else if (b.Op == TBlendOp::Max) {
      c = int32_t(std::max(sc, dc));
    } else {
      const int32_t sp = int32_t(Div255(sc * Factor(b.Src, sc, sa, dc)));
      const int32_t dp = int32_t(Div255(dc * Factor(b.Dest, sc, sa, dc)));
      c = b.Op == TBlendOp::Add ? sp + dp : b.Op == TBlendOp::Subtract ? sp - dp : dp - sp;
    }
    out |= uint32_t(std::clamp(c, 0, 255)) << shift;
  }
  return out;
}

// The packed texel at (x, y), clamped to the edges.
inline uint32_t Texel(const TTexels& t, int64_t x, int64_t y) {
  x = std::clamp<int64_t>(x, 0, t.Width - 1);
  y = std::clamp<int64_t>(y, 0, t.Height - 1);
  return t.Pixels[size_t(y) * size_t(t.Width) + size_t(x)];
}

// Weighted mean of two packed pixels, weight w (0-256) on b.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t rb = (((a & 0x00FF00FFu) * (256 - w) + (b & 0x00FF00FFu) * w + 0x00800080u) >> 8) & 0x00FF00FFu;
  const uint32_t ag = ((((a >> 8) & 0x00FF00FFu) * (256 - w) + ((b >> 8) & 0x00FF00FFu) * w + 0x00800080u) >> 8) & 0x00FF00FFu;
  return rb | (ag << 8);
}

inline uint32_t Bilinear(const TTexels& t, int64_t u, int64_t v) {
  // Texel centres sit at half coordinates.
  u -= 1 << 15, v -= 1 << 15;
  const int x = int(std::clamp<int64_t>(u >> 16, -1, t.Width)), y = int(std::clamp<int64_t>(v >> 16, -1, t.Height));
  const uint32_t fx = uint32_t(u >> 8) & 0xFFu, fy = uint32_t(v >> 8) & 0xFFu;
  const uint32_t top = Mix(Texel(t, x, y), Texel(t, x + 1, y), fx);
  const uint32_t bottom = Mix(Texel(t, x, y + 1), Texel(t, x + 1, y + 1), fx);
  return Mix(top, bottom, fy);
}

// Filtering along a row of the texture (the span does not move down it, as in any upright
// picture): the two texture rows are mixed once per texel column, then each pixel mixes two
// neighbouring columns. False when the span reaches far outside the texture.
// The texel columns [first, end) a span filtered along a row reads.
void ColumnsRead(const TSpanSource& s, int count, int64_t& first, int64_t& end) {
  const int64_t u = s.U - (1 << 15);
  const int64_t last = u + s.DU * (count - 1);
  first = std::min(u, last) >> 16, end = (std::max(u, last) >> 16) + 2;
}

bool BilinearAlongRow(const TTexels& t, const TSpanSource& s, uint32_t* out, int count) {
  if (!FiltersAlongRow(t, s, count)) return false;
  const int64_t u = s.U - (1 << 15), v = s.V - (1 << 15);
  int64_t first, end;
  ColumnsRead(s, count, first, end);
  const uint32_t fy = uint32_t(v >> 8) & 0xFFu;
  const int y = int(std::clamp<int64_t>(v >> 16, -1, t.Height));
  const uint32_t* top = t.Pixels + size_t(std::clamp(y, 0, t.Height - 1)) * size_t(t.Width);
  const uint32_t* bottom = t.Pixels + size_t(std::clamp(y + 1, 0, t.Height - 1)) * size_t(t.Width);
  thread_local std::vector<uint32_t> columns;
  columns.resize(size_t(end - first));
  for (int64_t x = first; x < end; ++x) {
    const size_t c = size_t(std::clamp<int64_t>(x, 0, t.Width - 1));
    columns[size_t(x - first)] = Mix(top[c], bottom[c], fy);
  }
  int64_t at = u - (first << 16);
  for (int i = 0; i < count; ++i, at += s.DU) {
    const uint32_t* c = &columns[size_t(at >> 16)];
    out[i] = Mix(c[0], c[1], uint32_t(at >> 8) & 0xFFu);
  }
  return true;
}

}  // namespace

bool FiltersAlongRow(const TTexels& t, const TSpanSource& s, int count) {
  int64_t first, end;
  ColumnsRead(s, count, first, end);
  return s.DV == 0 && first >= -1 && end <= int64_t(t.Width) + 1;
}

bool TSpanSource::White() const {
  for (int i = 0; i < 4; ++i)
    if (DC[i] != 0 || (C[i] >> 16) != 255) return false;
  return true;
}

const uint32_t* TexelRun(const TTexels& t, const TSpanSource& s, int count) {
  const int64_t row = s.V >> 16, column = s.U >> 16;
  if (s.Linear || s.DV != 0 || s.DU != 1 << 16 || row < 0 || row >= t.Height || column < 0 ||
      column + count > t.Width)
    return nullptr;
  return t.Pixels + size_t(row) * size_t(t.Width) + size_t(column);
}

void SampleSpan(const TTexels& t, const TSpanSource& s, uint32_t* out, int count) {
  int64_t u = s.U, v = s.V;
  if (s.Linear) {
    if (s.DV == 0 && BilinearAlongRow(t, s, out, count)) return;
    for (int i = 0; i < count; ++i, u += s.DU, v += s.DV) out[i] = Bilinear(t, u, v);
    return;
  }
  if (const uint32_t* run = TexelRun(t, s, count)) {
    std::memcpy(out, run, size_t(count) * 4);
    return;
  }
  for (int i = 0; i < count; ++i, u += s.DU, v += s.DV) out[i] = Texel(t, u >> 16, v >> 16);
}

void ModulateSpan(const TSpanSource& s, uint32_t* p, int count) {
  const bool flat = s.DC[0] == 0 && s.DC[1] == 0 && s.DC[2] == 0 && s.DC[3] == 0;
  if (flat && (s.C[1] >> 16) == 255 && (s.C[2] >> 16) == 255 && (s.C[3] >> 16) == 255) {
    // Only the alpha changes: fading a picture.
    const uint32_t a = uint32_t(s.C[0] >> 16);
    for (int i = 0; i < count; ++i) p[i] = (p[i] & 0x00FFFFFFu) | (Div255((p[i] >> 24) * a) << 24);
    return;
  }
  int64_t c[4] = {s.C[0], s.C[1], s.C[2], s.C[3]};
  for (int i = 0; i < count; ++i) {
    const uint32_t t = p[i];
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k) {
      const int shift = 24 - 8 * k;
      const uint32_t cc = uint32_t(std::clamp<int64_t>(c[k] >> 16, 0, 255));
      out |= Div255(((t >> shift) & 0xFFu) * cc) << shift;
      c[k] += s.DC[k];
    }
    p[i] = out;
  }
}

void ColorSpan(const TSpanSource& s, uint32_t* out, int count) {
  std::fill(out, out + count, 0xFFFFFFFFu);
  if (!s.White()) ModulateSpan(s, out, count);
}

void BlendSpan(const uint32_t* src, uint32_t* dst, int count, uint32_t fx) {
  if (fx == fxBlend) {
    AlphaOverSpan(src, dst, count);
    return;
  }
  const TBlendDesc b = DecodeBlend(fx);
  if (b.Src == TBlendFactor::One && b.Dest == TBlendFactor::Zero && b.Op == TBlendOp::Add) {
    for (int i = 0; i < count; ++i) dst[i] = src[i] | Opaque;
  } else if (b == TBlendDesc{TBlendFactor::SrcAlpha, TBlendFactor::InvSrcAlpha, TBlendOp::Add}) {
    AlphaOverSpan(src, dst, count);
  } else if (b == TBlendDesc{TBlendFactor::SrcAlpha, TBlendFactor::One, TBlendOp::Add}) {
    for (int i = 0; i < count; ++i) dst[i] = AddLight(src[i], dst[i]);
  } else {
    for (int i = 0; i < count; ++i) dst[i] = BlendAny(src[i], dst[i], b);
  }
}

}  // namespace pd
