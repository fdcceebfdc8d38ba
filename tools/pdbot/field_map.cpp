#include "pdbot/field_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "objects/sprite_engine.h"
#include "objects/tile.h"

namespace pdbot {
namespace {

constexpr float SeamGap = 3, SeamStep = 6;     // tiles this close side by side and in height join
constexpr float DropReach = 26;                // a walker stepping off an end lands about here
constexpr float JumpRise = 85;                 // how high the farmer safely jumps (88 at most)
constexpr float JumpAcross = 68;               // how far he carries sideways before that height
constexpr float EndMargin = 4;
constexpr float JumpMinRise = 6;
constexpr float JumpSide = 30;                 // take-off this far beside the higher surface
constexpr float LandInside = 26;               // aim this far inside the surface landed on
constexpr int BounceCost = 3;
// A stomp: his middle comes down within StompReach beyond the monster's box (his box is wider
// than his feet), on a stretch at least StompOpen wide that no tile lower than
// StompClearance above its feet covers (the jump rises 88 px: such a plank would catch his
// feet, FootHalf either side of his middle, on the way down).
constexpr float WallReach = 8, BodyHeight = 40;  // a wall this close beside his body stops a walk
constexpr float StompReach = 14, FootHalf = 4, StompOpen = 6, StompClearance = 100;
constexpr float SpringRiseMin = 60, SpringRise = 250;  // a spring throws 264 px

bool Buried(const pd::TTile& t, const std::vector<const pd::TTile*>& all) {
  for (const pd::TTile* u : all) {
    if (u == &t) continue;
    const pd::TRect& a = t.CollideRect;
    const pd::TRect& b = u->CollideRect;
    const int overlap = std::min(a.Right, b.Right) - std::max(a.Left, b.Left);
    if (b.Top < a.Top && b.Bottom >= a.Top && overlap * 2 > a.Right - a.Left) return true;
  }
  return false;
}

float TileFeet(const pd::TTile& t, float x) { return pd::SurfaceY(t, 0, x); }

}  // namespace

void TFieldMap::Build(const pd::TSpriteEngine& engine) {
  Surfaces.clear();
  Springs.clear();
  Overhead.clear();
  Walls.clear();
  std::vector<const pd::TTile*> solid, ground;
  for (int i = 0; i < engine.Count(); ++i) {
    const pd::TTile* t = engine.Sprite(i)->AsTile();
    if (!t || !t->CanCollide || t->Killed) continue;
    if (pd::InLandingSet(t->Kind)) solid.push_back(t);
    if (pd::InLandingSet(t->Kind) || pd::InWallSet(t->Kind)) Overhead.push_back(t->CollideRect);
    if (pd::InWallSet(t->Kind)) Walls.push_back(t->CollideRect);
  }
  for (const pd::TTile* t : solid)
    if (!Buried(*t, solid)) ground.push_back(t);
  std::sort(ground.begin(), ground.end(),
            [](const pd::TTile* a, const pd::TTile* b) { return a->CollideRect.Left < b->CollideRect.Left; });
  for (const pd::TTile* t : ground) {
    const float left = float(t->CollideRect.Left), right = float(t->CollideRect.Right);
    bool joined = false;
    for (TSurface& s : Surfaces) {
      const pd::TTile& last = *s.Tiles.back();
      if (std::fabs(s.Right - left) <= SeamGap &&
          std::fabs(TileFeet(last, float(last.CollideRect.Right)) - TileFeet(*t, left)) <= SeamStep) {
        s.Right = right;
        s.Top = std::min(s.Top, float(t->CollideRect.Top));
        s.Plank = s.Plank && t->Kind == pd::tkPlatform;
        s.Tiles.push_back(t);
        joined = true;
        break;
      }
    }
    if (!joined) Surfaces.push_back({left, right, float(t->CollideRect.Top), t->Kind == pd::tkPlatform, {t}});
  }
  for (int i = 0; i < engine.Count(); ++i) {
    const pd::TTile* t = engine.Sprite(i)->AsTile();
    if (!t || !t->CanCollide || t->Kind != pd::tkSpring) continue;
    TSpring spring{float(t->CollideRect.Left), float(t->CollideRect.Right), -1};
    const float mid = (spring.Left + spring.Right) / 2;
    for (size_t s = 0; s < Surfaces.size(); ++s)
      if (Surfaces[s].Left <= mid && mid <= Surfaces[s].Right &&
          std::fabs(FeetAt(int(s), mid) - float(t->CollideRect.Bottom)) < 8)
        spring.Surface = int(s);
    Springs.push_back(spring);
  }
  AddMoves();
}

bool TFieldMap::OpenAbove(float left, float right, float feetY, float* landX) const {
  // Where his middle may come down: close enough for his box to meet the monster's, and not
  // over a tile his feet would land on first.
  left -= StompReach;
  right += StompReach;
  std::vector<std::pair<float, float>> covered;
  for (const pd::TRect& r : Overhead)
    if (float(r.Left) - FootHalf < right && left < float(r.Right) + FootHalf && float(r.Top) < feetY - 8 &&
        float(r.Top) > feetY - StompClearance)
      covered.push_back({float(r.Left) - FootHalf, float(r.Right) + FootHalf});
  std::sort(covered.begin(), covered.end());
  float bestWidth = -1, bestMiddle = 0, from = left;
  auto open = [&](float a, float b) {
    if (b - a > bestWidth) {
      bestWidth = b - a;
      bestMiddle = (a + b) / 2;
    }
  };
  for (const auto& [a, b] : covered) {
    open(from, std::min(a, right));
    from = std::max(from, b);
  }
  open(from, right);
  if (landX) *landX = bestMiddle;
  return bestWidth >= StompOpen;
}

bool TFieldMap::WallBeside(float edge, int dir, float feetY) const {
  const float near = dir < 0 ? edge - WallReach : edge, far = dir < 0 ? edge : edge + WallReach;
  for (const pd::TRect& r : Walls)
    if (float(r.Left) < far && near < float(r.Right) && float(r.Top) < feetY - 4 && float(r.Bottom) > feetY - BodyHeight)
      return true;
  return false;
}

int TFieldMap::SurfaceOf(const pd::TTile* tile) const {
  for (size_t s = 0; s < Surfaces.size(); ++s)
    for (const pd::TTile* t : Surfaces[s].Tiles)
      if (t == tile) return int(s);
  return -1;
}

float TFieldMap::FeetAt(int s, float x) const {
  const TSurface& surface = Surfaces[size_t(s)];
  x = std::clamp(x, surface.Left, surface.Right);
  for (const pd::TTile* t : surface.Tiles)
    if (float(t->CollideRect.Left) <= x && x <= float(t->CollideRect.Right)) return TileFeet(*t, x);
  return surface.Top + 2;
}

void TFieldMap::AddMoves() {
  const int n = int(Surfaces.size());
  Moves.assign(size_t(n), {});
  for (int a = 0; a < n; ++a) {
    const TSurface& A = Surfaces[size_t(a)];
    for (int b = 0; b < n; ++b) {
      if (a == b) continue;
      const TSurface& B = Surfaces[size_t(b)];
      // Off either end onto something lower.
      for (int dir : {-1, 1}) {
        const float edge = dir < 0 ? A.Left : A.Right;
        const float land = edge + float(dir) * DropReach;
        if (B.Left <= land && land <= B.Right && FeetAt(b, land) > FeetAt(a, edge) + 4 &&
            !WallBeside(edge, dir, FeetAt(a, edge)))
          Moves[size_t(a)].push_back({TMove::Drop, b, edge - float(dir) * 6, dir, land});
      }
      // Up onto something a jump reaches, from beside it, or from under a plank.
      const float rise = A.Top - B.Top;
      if (rise > JumpMinRise && rise < JumpRise) {
        // From beside it, or from the end of this surface when a short gap lies between.
        const float fromLeft = std::min(B.Left - JumpSide, A.Right - EndMargin);
        if (B.Left > A.Left && fromLeft >= A.Left + EndMargin && B.Left - fromLeft <= JumpAcross)
          Moves[size_t(a)].push_back({TMove::Jump, b, fromLeft, 1, B.Left + LandInside});
        const float fromRight = std::max(B.Right + JumpSide, A.Left + EndMargin);
        if (B.Right < A.Right && fromRight <= A.Right - EndMargin && fromRight - B.Right <= JumpAcross)
          Moves[size_t(a)].push_back({TMove::Jump, b, fromRight, -1, B.Right - LandInside});
        const float lo = std::max(A.Left, B.Left) + LandInside, hi = std::min(A.Right, B.Right) - LandInside;
        if (B.Plank && lo <= hi) Moves[size_t(a)].push_back({TMove::Jump, b, (lo + hi) / 2, 0, (lo + hi) / 2});
      }
    }
  }
  for (const TSpring& s : Springs) {
    if (s.Surface < 0) continue;
    const float mid = (s.Left + s.Right) / 2;
    const float top = Surfaces[size_t(s.Surface)].Top;
    for (int b = 0; b < n; ++b) {
      const TSurface& B = Surfaces[size_t(b)];
      const float rise = top - B.Top;
      if (rise < SpringRiseMin || rise > SpringRise || B.Right < s.Left - 120 || B.Left > s.Right + 120) continue;
      const float land = std::clamp(mid, B.Left + LandInside, B.Right - LandInside);
      Moves[size_t(s.Surface)].push_back({TMove::Bounce, b, mid, 0, land});
    }
  }
}

// Cheapest first: a spring bounce counts as three moves, so a walk and a jump are preferred.
bool TFieldMap::FirstMove(int from, int to, TMove& move, int* steps) const {
  const int n = int(Surfaces.size());
  if (from < 0 || to < 0 || from >= n || to >= n || from == to) return false;
  std::vector<int> cost(static_cast<size_t>(n), std::numeric_limits<int>::max());
  std::vector<TMove> first(static_cast<size_t>(n));
  std::vector<bool> done(static_cast<size_t>(n), false);
  cost[size_t(from)] = 0;
  for (;;) {
    int a = -1;
    for (int i = 0; i < n; ++i)
      if (!done[size_t(i)] && cost[size_t(i)] != std::numeric_limits<int>::max() && (a < 0 || cost[size_t(i)] < cost[size_t(a)]))
        a = i;
    if (a < 0) return false;
    if (a == to) break;
    done[size_t(a)] = true;
    for (const TMove& m : Moves[size_t(a)]) {
      const int c = cost[size_t(a)] + (m.Kind == TMove::Bounce ? BounceCost : 1);
      if (c >= cost[size_t(m.To)]) continue;
      cost[size_t(m.To)] = c;
      first[size_t(m.To)] = a == from ? m : first[size_t(a)];
    }
  }
  move = first[size_t(to)];
  if (steps) *steps = cost[size_t(to)];
  return true;
}

}  // namespace pdbot
