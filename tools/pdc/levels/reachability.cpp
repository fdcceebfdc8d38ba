#include "pdc/levels/reachability.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "pdc/levels/level_terrain.h"

namespace pdc {
namespace {

constexpr float Gravity = 1150, WalkSpeed = 180;
constexpr float JumpSpeed = 450, SpringSpeed = 780;
constexpr float JumpMargin = 4;     // the feet must clear the surface at the top of the arc
constexpr float FootMargin = 8;     // the feet may land this far inside an edge
constexpr float BodyHeight = 61;    // feet line below the farmer's top
constexpr float BodyWidth = 36;

// How far he gets sideways while a throw of `speed` carries his feet `rise` px up (negative:
// down) and back to that height on the way down; -1 when it never gets that high.
float Reach(float speed, float rise) {
  const float d = speed * speed - 2 * Gravity * rise;
  if (d < 0) return -1;
  return WalkSpeed * (speed + std::sqrt(d)) / Gravity + FootMargin;
}

struct TNode {
  const TTerrainTile* Tile;
  float Surface;  // the highest point of its surface
  bool Spring;
};

float Gap(const TTerrainTile& a, const TTerrainTile& b) {
  return std::max({0.0f, float(b.Left - a.Right), float(a.Left - b.Right)});
}

}  // namespace

void CheckReachable(const TCompiledLevel& level, const TArtSizes& art, const TTerrain& terrain,
                    std::vector<std::string>& problems) {
  std::vector<TNode> nodes;
  for (const TTerrainTile& t : terrain.Tiles()) {
    if (!t.Collidable) continue;
    if (LandingKind(t.Kind)) nodes.push_back({&t, float(t.Top) + 2, false});
    else if (t.Kind == 2) nodes.push_back({&t, float(t.Top), true});
  }
  const size_t n = nodes.size();
  auto linked = [&](const TNode& a, const TNode& b) {
    if (a.Spring) {  // thrown up from the spring
      const float r = Reach(SpringSpeed, a.Surface - b.Surface + JumpMargin);
      return r >= 0 && Gap(*a.Tile, *b.Tile) <= r;
    }
    const float rise = a.Surface - b.Surface;
    const float gap = Gap(*a.Tile, *b.Tile);
    // Walking over a seam or dropping off an end.
    if (rise <= 4 && !b.Spring) {
      const float fall = std::max(0.0f, -rise);
      if (gap <= WalkSpeed * std::sqrt(2 * fall / Gravity) + FootMargin) return true;
    }
    // A jump; a solid tile right above him is a ceiling, so he must jump from beside it.
    const float r = Reach(JumpSpeed, rise + JumpMargin);
    if (r < 0 || gap > r) return false;
    if (rise > 0 && WallKind(b.Tile->Kind) && gap == 0 && b.Tile->Left <= a.Tile->Left + BodyWidth &&
        b.Tile->Right >= a.Tile->Right - BodyWidth)
      return false;
    return true;
  };

  // Where he starts.
  std::vector<bool> reached(n, false);
  std::deque<size_t> queue;
  for (size_t i = 0; i < level.Map.Walkers.size(); ++i) {
    const TMapWalker& w = level.Map.Walkers[i];
    if (w.Kind != PlayerEntryKind) continue;
    const TWalkerBody body = PlayerBody(w.Step < 0);
    const TTerrainTile* ground = terrain.Below(body, float(w.X), float(w.Y) + float(body.Height), 2);
    for (size_t k = 0; k < n; ++k)
      if (nodes[k].Tile == ground && !reached[k]) {
        reached[k] = true;
        queue.push_back(k);
      }
  }
  while (!queue.empty()) {
    const size_t a = queue.front();
    queue.pop_front();
    for (size_t b = 0; b < n; ++b)
      if (!reached[b] && linked(nodes[a], nodes[b])) {
        reached[b] = true;
        queue.push_back(b);
      }
  }
  auto reachedTile = [&](const TTerrainTile* t) {
    for (size_t k = 0; k < n; ++k)
      if (nodes[k].Tile == t) return bool(reached[k]);
    return false;
  };

  // Every surface a monster patrols.
  for (size_t i = 0; i < level.Map.Walkers.size(); ++i) {
    const TMapWalker& m = level.Map.Walkers[i];
    if (m.Kind == PlayerEntryKind) continue;
    const auto body = MonsterBody(art, m.Kind);
    if (!body) continue;
    for (const TMapPathPoint& p : m.Points) {
      const float feet = float(p.Y) + float(body->Height);
      const TTerrainTile* tile = terrain.StandingOn(*body, float(p.X), feet, 4);
      if (tile && !reachedTile(tile))
        problems.push_back(level.File + ":" + std::to_string(level.WalkerLines[i]) +
                           ": the farmer cannot reach the surface of line " + std::to_string(tile->Line) +
                           " that this monster patrols at " + std::to_string(p.X) + "," +
                           std::to_string(int(feet) - 2));
    }
  }

  // Every fruit: from some reached surface (or spring) his body touches it at the top of a jump.
  for (size_t i = 0; i < level.Map.Fruits.size(); ++i) {
    const TMapFruit& f = level.Map.Fruits[i];
    const float left = float(f.X), right = float(f.X) + 28, top = float(f.Y), bottom = float(f.Y) + 28;
    bool touched = false;
    for (size_t k = 0; k < n && !touched; ++k) {
      if (!reached[k]) continue;
      const TNode& a = nodes[k];
      const float apex = a.Surface - (a.Spring ? 264 : 88) - BodyHeight;
      const float sideways = a.Spring ? 0 : Reach(JumpSpeed, 0) / 2;
      touched = bottom > apex + 4 && top < a.Surface && right > float(a.Tile->Left) - BodyWidth - sideways &&
                left < float(a.Tile->Right) + sideways;
    }
    if (!touched)
      problems.push_back(level.File + ":" + std::to_string(level.FruitLines[i]) + ": the farmer cannot reach the fruit at " +
                         std::to_string(f.X) + "," + std::to_string(f.Y + 28));
  }
}

}  // namespace pdc
