/*
 * Keeps each frame's draws as byte-comparable keys and composes them on a CPU canvas only at
 * Compose. A cleared frame is diffed against the last one with Myers' algorithm after trimming the
 * common head and tail, and the bounds of every unmatched draw on either side are marked on the
 * damage grid. Each damaged rectangle is then cleared and every draw overlapping it is replayed in
 * order under a scissor. Textures keep a serial per number so a reused number never matches an old
 * draw. ComposeChecked compares this against a whole redraw.
 */
#include "platform/redraw_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/shape_geometry.h"

namespace pd {
namespace {

// Draw keys are hashed and compared with memcmp, so these sizes must leave no padding inside
// TDrawKey.
static_assert(sizeof(TRect) == 16 && sizeof(TRectF) == 16 && sizeof(TQuad) == 32 && sizeof(TColor4) == 16);

// Frames whose draws differ by more than this many insertions and deletions are redrawn whole:
// matching them would cost more than it saves.
constexpr int MaxEdits = 512;

template <class T>
uint64_t HashWords(const T& value) {
  static_assert(sizeof(T) % 4 == 0);
  uint32_t words[sizeof(T) / 4];
  std::memcpy(words, &value, sizeof words);
  // Each four-byte word is mixed into the hash in turn; equal keys always give equal hashes, and
  // unequal hashes skip the memcmp.
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (uint32_t w : words) h = (h ^ w) * 0xFF51AFD7ED558CCDull;
  return h ^ (h >> 29);
}

bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TRect Intersection(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

// The pixels a quad may cover, with a pixel to spare on every side (the canvas snaps corners
// to 1/256 pixel and covers pixels by their centres).
TRect QuadBounds(const TQuad& q, const TRect& clip) {
  float left = q.P[0].X, right = q.P[0].X, top = q.P[0].Y, bottom = q.P[0].Y;
  for (const TPoint2& p : q.P) {
    // A non-finite corner could touch anything, so the whole clip is taken.
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return clip;
    left = std::min(left, p.X), right = std::max(right, p.X), top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
  }
  // Beyond 2^24 floats no longer hold every integer, so the conversion to int below is not relied
  // on there.
  constexpr float Far = 1 << 24;
  if (left < -Far || top < -Far || right > Far || bottom > Far) return clip;
  return Intersection({int(std::floor(left)) - 1, int(std::floor(top)) - 1, int(std::ceil(right)) + 1,
                       int(std::ceil(bottom)) + 1},
                      clip);
}

}  // namespace

TRedrawCanvas::TRedrawCanvas(int width, int height)
    : Cpu(width, height), Damage(width, height), Clip{0, 0, width, height} {}

TTextureId TRedrawCanvas::AddTexture(int width, int height, const uint32_t* argb) {
  const TTextureId id = Cpu.AddTexture(width, height, argb);
  if (id == 0) return 0;
  // Serials grows to cover the new number; each texture gets a fresh serial, so a draw of a reused
  // number differs from the old one's key.
  if (Serials.size() <= id) Serials.resize(size_t(id) + 1, 0);
  Serials[id] = NextSerial++;
  return id;
}

void TRedrawCanvas::RemoveTexture(TTextureId id) {
  // The frame's draws may still name it; its number is not given again before it is freed.
  if (id > 0 && id < Serials.size() && Serials[id] != 0) {
    // Serial 0 makes later draws of this number differ from earlier ones; the texture itself is
    // freed at the next Clear.
    Serials[id] = 0;
    Removed.push_back(id);
  }
}

void TRedrawCanvas::FreeRemovedTextures() {
  for (TTextureId id : Removed) Cpu.RemoveTexture(id);
  Removed.clear();
}

void TRedrawCanvas::Clear(TColor color) {
  Current.clear();
  FreeRemovedTextures();
  // The top byte is forced to full so the cleared background is opaque.
  ClearColor = color | 0xFF000000u;
  Cleared = true;
  // Clip is reset here directly, while the CPU canvas clip is set again per draw by Replay.
  Clip = {0, 0, Cpu.Width(), Cpu.Height()};
}

void TRedrawCanvas::SetClipRect(const TRect& clip) {
  Cpu.SetClipRect(clip);  // held to the frame as the CPU canvas holds it
  Clip = Cpu.ClipRect();
}

void TRedrawCanvas::Add(TDrawKey key) {
  // Clip and antialias go into the key so a replay restores them, and a change in either makes the
  // draw unmatched.
  key.Clip = Clip;
  key.Antialias = AntialiasOn;
  TDraw draw{key, HashWords(key), {}};
  if (key.Kind == kDisc || key.Kind == kRing) {
    // Both stay within half a pixel beyond the radius of the centre moved half a pixel.
    const TPoint2 c = key.Dest.P[0];
    // E.g. centre 10,10 and radius 3: r is 5, the rectangle spans 5 to 16, and QuadBounds widens
    // it to 4 to 17.
    const float r = std::fabs(key.Source.Left) + 2;
    draw.Bounds = QuadBounds(TQuad::FromRect(c.X - r, c.Y - r, c.X + r + 1, c.Y + r + 1), key.Clip);
  } else {
    draw.Bounds = QuadBounds(key.Dest, key.Clip);
  }
  Current.push_back(draw);
}

void TRedrawCanvas::DrawRegion(const TImage& image, const TRectF& source, const TQuad& dest, const TColor4& colors,
                               uint32_t fx, uint8_t mirror) {
  TDrawKey key;
  key.Kind = kRegion;
  key.Texture = image.Texture;
  key.Serial = image.Texture < Serials.size() ? Serials[image.Texture] : 0;
  key.Fx = fx, key.Mirror = mirror, key.Source = source, key.Dest = dest, key.Colors = colors;
  Add(key);
}

// As TCpuCanvas draws a batch: each quad its whole pattern, in one colour.
void TRedrawCanvas::DrawBatch(const TImage& image, const TBatchQuad* quads, int count, uint32_t fx) {
  // One region draw per quad, so the diff matches each quad on its own.
  for (int i = 0; i < count; ++i)
    DrawRegion(image, image.PatternRect(quads[i].Pattern), quads[i].Corners, TColor4::Solid(quads[i].Color), fx,
               mirNone);
}

void TRedrawCanvas::FillQuad(const TQuad& quad, const TColor4& colors, uint32_t fx) {
  TDrawKey key;
  key.Kind = kQuad;
  key.Fx = fx, key.Dest = quad, key.Colors = colors;
  Add(key);
}

void TRedrawCanvas::Line(TPoint2 a, TPoint2 b, TColor colorA, TColor colorB, uint32_t fx) {
  FillQuad(LineQuad(a, b), TColor4{{colorA, colorB, colorB, colorA}}, fx);
}

void TRedrawCanvas::FillDisc(TPoint2 center, float radius, TColor color, uint32_t fx) {
  TDrawKey key;
  key.Kind = kDisc;
  key.Fx = fx, key.Dest.P[0] = center, key.Source.Left = radius, key.Colors = TColor4::Solid(color);
  Add(key);
}

void TRedrawCanvas::Ring(TPoint2 center, float radius, TColor color, uint32_t fx) {
  TDrawKey key;
  key.Kind = kRing;
  key.Fx = fx, key.Dest.P[0] = center, key.Source.Left = radius, key.Colors = TColor4::Solid(color);
  Add(key);
}

void TRedrawCanvas::Replay(const TDraw& draw) {
  const TDrawKey& k = draw.Key;
  // Only some draws are replayed into an area, so each sets the clip and antialias it was recorded
  // with.
  Cpu.SetClipRect(k.Clip);
  Cpu.SetAntialias(k.Antialias != 0);
  switch (k.Kind) {
    case kRegion: Cpu.DrawTexture(k.Texture, k.Source, k.Dest, k.Colors, k.Fx, uint8_t(k.Mirror)); break;
    case kQuad: Cpu.FillQuad(k.Dest, k.Colors, k.Fx); break;
    case kDisc: Cpu.FillDisc(k.Dest.P[0], k.Source.Left, k.Colors.C[0], k.Fx); break;
    case kRing: Cpu.Ring(k.Dest.P[0], k.Source.Left, k.Colors.C[0], k.Fx); break;
  }
}

void TRedrawCanvas::ReplayWithin(const TRect& area, TColor clearColor, const std::vector<TDraw>& draws) {
  // The scissor keeps replayed draws inside the area; draws whose Bounds miss it are skipped since
  // they cannot touch it.
  Cpu.SetScissor(area);
  Cpu.ClearRect(area, clearColor);
  for (const TDraw& draw : draws)
    if (Overlap(draw.Bounds, area)) Replay(draw);
  Cpu.SetScissor({0, 0, Cpu.Width(), Cpu.Height()});
}

// Myers' diff of the last frame's draws against this frame's: the longest common run in
// order, found in time proportional to the draws times the differences.
bool TRedrawCanvas::MarkUnmatched() {
  const int n = int(Last.size()), m = int(Current.size());
  auto same = [&](int a, int b) {
    const TDraw &x = Last[size_t(a)], &y = Current[size_t(b)];
    return x.Hash == y.Hash && std::memcmp(&x.Key, &y.Key, sizeof x.Key) == 0;
  };
  int head = 0;
  while (head < n && head < m && same(head, head)) ++head;
  int tail = 0;
  while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail)) ++tail;
  const int a0 = head, b0 = head, na = n - head - tail, nb = m - head - tail;
  if (na == 0 && nb == 0) return true;
  // The search stops at limit edits; not reaching the end then returns false and the caller
  // redraws everything.
  const int limit = std::min(MaxEdits, na + nb);
  // Front[k + limit]: the furthest x on diagonal k; Trace keeps each step's front (k from -d
  // to d) for walking back.
  Front.assign(size_t(2 * limit + 3), 0);
  Trace.clear();
  const int off = limit + 1;
  int found = -1;
  for (int d = 0; d <= limit && found < 0; ++d) {
    for (int k = -d; k <= d; k += 2) {
      int x = (k == -d || (k != d && Front[size_t(off + k - 1)] < Front[size_t(off + k + 1)]))
                  ? Front[size_t(off + k + 1)]
                  : Front[size_t(off + k - 1)] + 1;
      int y = x - k;
      while (x < na && y < nb && same(a0 + x, b0 + y)) ++x, ++y;
      Front[size_t(off + k)] = x;
      if (x >= na && y >= nb) found = d;
    }
    for (int k = -d; k <= d; ++k) Trace.push_back(Front[size_t(off + k)]);
  }
  if (found < 0) return false;
  std::vector<uint8_t> matchedA(size_t(na), 0), matchedB(size_t(nb), 0);
  // Step d pushed 2d + 1 entries, so step d starts at index d squared: step 2 at 4, its k = -2
  // there.
  auto front = [&](int d, int k) { return Trace[size_t(d) * size_t(d) + size_t(k + d)]; };
  int x = na, y = nb;
  // E.g. last A B C D, current A X C D: head 1, tail 2, found at d = 2 with no matches in the
  // middle, so both B's and X's bounds are marked.
  for (int d = found; d > 0; --d) {
    const int k = x - y;
    const bool down = k == -d || (k != d && front(d - 1, k - 1) < front(d - 1, k + 1));
    const int prevK = down ? k + 1 : k - 1;
    const int prevX = front(d - 1, prevK), prevY = prevX - prevK;
    // The run of matches after the step.
    const int startX = down ? prevX : prevX + 1;
    while (x > startX) matchedA[size_t(--x)] = 1, matchedB[size_t(--y)] = 1;
    x = prevX, y = prevY;
  }
  while (x > 0 && y > 0) matchedA[size_t(--x)] = 1, matchedB[size_t(--y)] = 1;
  for (int i = 0; i < na; ++i)
    if (!matchedA[size_t(i)]) Damage.Mark(Last[size_t(a0 + i)].Bounds);
  for (int i = 0; i < nb; ++i)
    if (!matchedB[size_t(i)]) Damage.Mark(Current[size_t(b0 + i)].Bounds);
  return true;
}

const std::vector<TRect>& TRedrawCanvas::Compose() {
  Damage.Clear();
  if (!Cleared) {
    // Drawn onto what the window shows: no draw list describes the result any more.
    for (const TDraw& draw : Current) {
      Damage.Mark(draw.Bounds);
      Replay(draw);
    }
    LastValid = false;
    Last.clear();
    Changed = Damage.Rects();
  } else {
    // Without a valid last frame, with a new clear colour or with too many differences, every
    // pixel is redrawn.
    if (RedrawWhole || !LastValid || ClearColor != LastClearColor || !MarkUnmatched()) Damage.MarkAll();
    Changed = Damage.Rects();
    for (const TRect& area : Changed) ReplayWithin(area, ClearColor, Current);
    // The composed frame becomes Last; the old Last is emptied below as Current.
    Last.swap(Current);
    LastClearColor = ClearColor;
    LastValid = true;
  }
  Current.clear();
  Cleared = false;
  return Changed;
}

void TRedrawCanvas::ComposeWhole() {
  if (!LastValid) return;
  // Replays the frame just composed onto the whole canvas; when the last frame was not cleared, it
  // leaves the pixels unchanged.
  ReplayWithin({0, 0, Cpu.Width(), Cpu.Height()}, LastClearColor, Last);
}

std::string ComposeChecked(TRedrawCanvas& canvas, std::vector<TRect>& changed) {
  const std::vector<uint32_t> before = canvas.Pixels();
  changed = canvas.Compose();
  const std::vector<uint32_t> redrawn = canvas.Pixels();
  canvas.ComposeWhole();
  const std::vector<uint32_t>& whole = canvas.Pixels();
  const int w = canvas.Width();
  char fault[160] = "";
  // The loop stops at the first fault; only one message is returned.
  for (size_t i = 0; i < whole.size() && !fault[0]; ++i) {
    const int x = int(i % size_t(w)), y = int(i / size_t(w));
    auto inside = [&] {
      return std::any_of(changed.begin(), changed.end(), [&](const TRect& r) {
        return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
      });
    };
    // The first check is the redraw against the whole frame; the second requires every pixel
    // changed since the previous frame to lie in a redrawn rectangle.
    if (redrawn[i] != whole[i])
      std::snprintf(fault, sizeof fault, "pixel %d,%d redrawn as %08X, drawn whole %08X", x, y, redrawn[i], whole[i]);
    else if (before[i] != whole[i] && !inside())
      std::snprintf(fault, sizeof fault, "pixel %d,%d changed from %08X to %08X outside the rectangles redrawn", x, y,
                    before[i], whole[i]);
  }
  return fault;
}

}  // namespace pd
