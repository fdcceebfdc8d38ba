/*
 * Builds the level's collision tiles from the compiled map and the art sizes, and answers the
 * geometric questions a walker asks of them. These are which tile it stands on, the nearest
 * landing surface below, a wall in its way and a platform to jump up to. The constructor sizes
 * each block from its image and orders the tiles by Z. Every query scans Tiles_ in that order, and
 * all except Below return the first match, so the order settles ties. SurfaceY turns a tile's kind
 * into its surface height at a given x, and the body helpers give the foot spans the queries test
 * against.
 */
#include "pdc/levels/level_terrain.h"

#include <algorithm>
#include <cmath>

#include "pdc/levels/art_sizes.h"

namespace pdc {
namespace {
// A spring's collision box starts this far below the block's Y.
constexpr int SpringBoxTop = 25;
constexpr int ClimbMin = 32, ClimbMax = 74;  // the jump target band above the feet
constexpr float WallClearance = 4;

int Round(float v) { return int(std::nearbyint(v)); }
}  // namespace

TTerrain::TTerrain(const TCompiledLevel& level, const TArtSizes& art) {
  const TMapData& map = level.Map;
  // Created in file order at their Z: the newest first among equal Z, as the sprite list keeps them.
  std::vector<std::pair<int, TTerrainTile>> ordered;
  for (size_t i = 0; i < map.Blocks.size(); ++i) {
    const TMapBlock& b = map.Blocks[i];
    TTerrainTile t;
    t.Kind = b.Kind;
    t.X = float(b.X);
    t.Y = float(b.Y);
    // Source line for messages; 0 when the compiled level gives none for this block.
    t.Line = i < level.BlockLines.size() ? level.BlockLines[i] : 0;
    // Kind 0 blocks, and blocks whose image has no known size, stay zero-sized and not collidable,
    // so every query skips them.
    if (b.Kind != 0) {
      if (auto size = art.Find(b.Image)) {
        t.Width = size->Width;
        t.Height = size->Height;
        t.Collidable = true;
      }
    }
    if (t.Kind == 2) {
      t.Left = b.X;
      t.Top = b.Y + SpringBoxTop;
      // The spring's box is Height wide, not Width wide.
      t.Right = b.X + t.Height;
      t.Bottom = b.Y + t.Height;
    } else {
      t.Left = b.X;
      t.Top = b.Y;
      t.Right = b.X + t.Width;
      t.Bottom = b.Y + t.Height;
    }
    // lower_bound stops at the first entry with the same or a higher Z, so a new block goes in
    // front of earlier blocks of equal Z. Example: blocks A (Z 1), B (Z 1), C (Z 0) end as C, B,
    // A.
    auto at = std::lower_bound(ordered.begin(), ordered.end(), b.Z,
                               [](const std::pair<int, TTerrainTile>& e, int z) { return e.first < z; });
    ordered.insert(at, {b.Z, t});
  }
  for (auto& [z, t] : ordered) Tiles_.push_back(t);
}

float TTerrain::SurfaceY(const TTerrainTile& tile, float lift, float x) {
  float result = float(tile.Top) - lift + 2;
  const float w = float(tile.Width), h = float(tile.Height);
  // t is the fraction of the way across the tile, clamped to 0..1; a zero-width tile counts as its
  // left edge.
  const float t = w > 0 ? std::clamp((x - float(tile.Left)) / w, 0.0f, 1.0f) : 0.0f;
  switch (tile.Kind) {
    // Kinds 6 and 7 slope over one half only, 8 and 9 over the whole width. Example: kind 8, Top
    // 100, Height 40, t 0.25 gives 100 + 2 + 0.75 * 40 = 132.
    case 6: if (t < 0.5f) result += (0.5f - t) * h; break;
    case 7: if (t > 0.5f) result += (t - 0.5f) * h; break;
    case 8: result += (1 - t) * h; break;
    case 9: result += t * h; break;
    default: break;
  }
  return result;
}

const TTerrainTile* TTerrain::StandingOn(const TWalkerBody& body, float x, float feet, float tolerance) const {
  for (const TTerrainTile& t : Tiles_) {
    if (!t.Collidable || !LandingKind(t.Kind)) continue;
    // Skips tiles whose span misses the foot span at x entirely.
    if (float(t.Left) > x + body.FootRight || float(t.Right) < x + body.FootLeft) continue;
    // The first tile in Tiles_ order wins, with its surface measured at the middle of the feet.
    if (std::fabs(SurfaceY(t, 0, x + body.FootMid()) - feet) <= tolerance) return &t;
  }
  return nullptr;
}

const TTerrainTile* TTerrain::Below(const TWalkerBody& body, float x, float feet, float up) const {
  const TTerrainTile* best = nullptr;
  float bestY = 0;
  for (const TTerrainTile& t : Tiles_) {
    if (!t.Collidable || !LandingKind(t.Kind)) continue;
    // The tile must cover the whole foot span, with 2 px of slack on each side.
    if (!(float(t.Left) <= x + 2 + body.FootLeft && float(t.Right) >= x - 2 + body.FootRight)) continue;
    const float s = SurfaceY(t, 0, x + body.FootMid());
    // Surfaces more than `up` px above the feet are out of reach.
    if (s < feet - up) continue;
    // Keeps the smallest Y, which is the highest surface; on equal Y the earlier tile stays.
    if (!best || s < bestY) {
      best = &t;
      bestY = s;
    }
  }
  return best;
}

const TTerrainTile* TTerrain::WallAt(const TWalkerBody& body, float x, float feet) const {
  for (const TTerrainTile& t : Tiles_) {
    if (!t.Collidable || !WallKind(t.Kind)) continue;
    // A wall whose top lies within 4 px above the feet is not reported as a wall.
    if (!(float(t.Top) < feet - WallClearance)) continue;
    if (!(float(t.Left) < x + float(body.Width) && x < float(t.Right))) continue;
    if (!(float(t.Top) < feet && feet - float(body.Height) < float(t.Bottom))) continue;
    return &t;
  }
  return nullptr;
}

const TTerrainTile* TTerrain::JumpTarget(const TWalkerBody& body, float x, float feet) const {
  const int left = Round(x + body.FootLeft), right = Round(x + body.FootRight);
  const int bottom = Round(feet);
  // Example: feet at 300 give top 226 and lower 268; the tile's top must be above 268 and its
  // surface at the foot middle below 226.
  const int top = bottom - ClimbMax, lower = bottom - ClimbMin;
  for (const TTerrainTile& t : Tiles_) {
    if (!t.Collidable || !JumpTargetKind(t.Kind)) continue;
    // The tile must stick out more than 4 px past both ends of the foot span.
    if (t.Left < left - 4 && t.Right > right + 4 && t.Top < lower && t.Bottom > top &&
        SurfaceY(t, 0, x + body.FootMid()) > float(top))
      return &t;
  }
  return nullptr;
}

std::optional<TWalkerBody> MonsterBody(const TArtSizes& art, int kind) {
  // Only the low four bits of the kind pick the art: kind 0x23 looks up e3_go.
  auto size = art.Find("e" + std::to_string(kind & 15) + "_go");
  if (!size) return std::nullopt;
  TWalkerBody body;
  body.Width = size->Width;
  body.Height = size->Height;
  // A 4 px foot span centred on the sprite: width 30 gives 13 to 17.
  body.FootLeft = float(Round(float(size->Width) * 0.5f - 2));
  body.FootRight = float(Round(float(size->Width) * 0.5f + 2));
  return body;
}

TWalkerBody PlayerBody(bool facingLeft) {
  TWalkerBody body;
  // Facing left widens the box by 16 px and uses the left-facing foot middle.
  body.Width = TPlayerBody::Width + (facingLeft ? 16 : 0);
  body.Height = TPlayerBody::FeetLine;
  const float mid = float(facingLeft ? TPlayerBody::FootMidLeft : TPlayerBody::FootMidRight);
  body.FootLeft = mid - 2;
  body.FootRight = mid + 2;
  return body;
}

}  // namespace pdc
