/*
 * Checks a compiled level's outer bounds against its terrain tiles and appends one "FILE:LINE:
 * reason" message per problem. For each side, it finds the lowest collidable landing surface that
 * touches that edge and the wall tiles near it, and the walls' vertical spans must cover
 * everything from y 0 down to that surface. Columns with no landing surface are grouped into runs
 * that must lie in declared gaps. Each crate needs a plank somewhere below its fruit's drop width.
 */
#include "pdc/levels/field_bounds.h"

#include <algorithm>
#include <utility>

namespace pdc {
namespace {

constexpr int FieldWidth = 800;
constexpr int EdgeReach = 32;   // a wall this close to an edge closes it
constexpr int ScanStep = 2;     // columns tested for a floor
constexpr int DroppedFruitWidth = 28;  // the fruit a broken crate drops
constexpr int PlankKind = 1;    // fruit comes to rest only on platforms
constexpr int CrateKind = 3;
constexpr int FlagChase = 32, FlagClimb = 64, FlagAlways = 128;

std::string Where(const TCompiledLevel& level, int line) { return level.File + ":" + std::to_string(line) + ": "; }

// Whether the spans cover [from, to) without a hole.
bool Covers(std::vector<std::pair<int, int>> spans, int from, int to) {
  // Sorted by top, a span that starts below the height reached so far leaves a hole. With
  // (0,100),(90,200) and to 150, the reach goes 100, then 200, and passes. With (0,100),(120,200),
  // the loop stops at 120 and fails because 100 < 150. The spans are a copy, so sorting does not
  // reorder the caller's list.
  std::sort(spans.begin(), spans.end());
  int reached = from;
  for (const auto& [top, bottom] : spans) {
    if (top > reached) break;
    reached = std::max(reached, bottom);
  }
  return reached >= to;
}

void CheckSide(const TCompiledLevel& level, const TTerrain& terrain, bool left, std::vector<std::string>& problems) {
  // The lowest surface that reaches this edge: a walker on it can walk off the field there.
  int floorTop = -1, floorLine = 0;
  std::vector<std::pair<int, int>> walls;
  for (const TTerrainTile& t : terrain.Tiles()) {
    if (!t.Collidable) continue;
    // Screen y grows downward, so the largest Top is the lowest surface. A floor reaches the left
    // edge when it starts at x 0 or before, and the right edge when it ends at 800 or beyond.
    const bool reaches = left ? t.Left <= 0 : t.Right >= FieldWidth;
    if (LandingKind(t.Kind) && reaches && t.Top > floorTop) {
      floorTop = t.Top;
      floorLine = t.Line;
    }
    // A wall counts for an edge when its inner face is within 32 px of it. On the left its Right
    // must lie in -32..32, so a wall ending at x 20 counts and one ending at 40 does not.
    const bool atEdge = left ? (t.Right <= EdgeReach && t.Right >= -EdgeReach)
                             : (t.Left >= FieldWidth - EdgeReach && t.Left <= FieldWidth + EdgeReach);
    if (WallKind(t.Kind) && atEdge) walls.emplace_back(t.Top, t.Bottom);
  }
  if (floorTop < 0) return;  // nothing reaches this edge: a gap there is checked as a gap
  if (!Covers(walls, 0, floorTop))
    problems.push_back(Where(level, floorLine) + "the field is open at its " + (left ? "left" : "right") +
                       " side: walls at the edge must reach from the top down to the floor at y " +
                       std::to_string(floorTop));
}

bool HasChaser(const TMapData& map) {
  for (const TMapWalker& w : map.Walkers)
    if (w.Kind != PlayerEntryKind && (w.Kind & (FlagChase | FlagClimb))) return true;
  return false;
}

void CheckGaps(const TCompiledLevel& level, const TTerrain& terrain, std::vector<std::string>& problems) {
  auto floored = [&](int x) {
    for (const TTerrainTile& t : terrain.Tiles())
      if (t.Collidable && LandingKind(t.Kind) && t.Left <= x && x < t.Right) return true;
    return false;
  };
  auto declared = [&](int x) {
    for (const TDeclaredGap& g : level.Gaps)
      if (g.From <= x && x < g.To) return true;
    return false;
  };
  const bool chaser = HasChaser(level.Map);
  // Each unfloored run, from x up to the next floored column or the field's width, is reported
  // once. x then jumps to that end, which is floored, before the loop's own 2 px step.
  for (int x = 0; x < FieldWidth; x += ScanStep) {
    if (floored(x)) continue;
    int end = x;
    while (end < FieldWidth && !floored(end)) end += ScanStep;
    const std::string span = std::to_string(x) + ".." + std::to_string(end);
    // Only the run's first and last tested columns must fall inside declared gaps: a run over
    // 300..340 tests x 300 and 338, so "gap 300 340" covers it. A declared gap is still reported
    // while any monster may chase or climb.
    if (!declared(x) || !declared(end - ScanStep))
      problems.push_back(Where(level, level.ParamsLine) + "a bottomless gap at x " + span +
                         " is not declared with \"gap FROM TO\"");
    else if (chaser)
      problems.push_back(Where(level, level.ParamsLine) + "the gap at x " + span +
                         " is declared, but a chasing or climbing monster could follow the farmer into it");
    x = end;
  }
}

void CheckCrates(const TCompiledLevel& level, const TTerrain& terrain, std::vector<std::string>& problems) {
  for (const TTerrainTile& crate : terrain.Tiles()) {
    // Any plank whose top is at or below the crate's bottom and that overlaps [Left, Left + 28)
    // horizontally is enough, however far down it lies.
    if (!crate.Collidable || crate.Kind != CrateKind) continue;
    bool plank = false;
    for (const TTerrainTile& t : terrain.Tiles())
      plank = plank || (t.Collidable && t.Kind == PlankKind && t.Top >= crate.Bottom && t.Left < crate.Left + DroppedFruitWidth &&
                        t.Right > crate.Left);
    if (!plank)
      problems.push_back(Where(level, crate.Line) + "no plank below the crate: its fruit would fall out of the field");
  }
}

}  // namespace

bool MonsterKindByteValid(int kind) {
  // The low four bits hold the kind and every other set bit must be one of the three flags. 38 (6
  // plus 32) passes, 16 fails as kind 0, and 22 fails for bit 16 even though its kind is 6.
  const int k = kind & 15;
  return k >= 1 && k <= 6 && (kind & ~(15 | FlagChase | FlagClimb | FlagAlways)) == 0;
}

bool MonsterStepValid(int step) { return step == 1 || step == -1; }

void CheckFieldBounds(const TCompiledLevel& level, const TTerrain& terrain, std::vector<std::string>& problems) {
  CheckSide(level, terrain, true, problems);
  CheckSide(level, terrain, false, problems);
  CheckGaps(level, terrain, problems);
  CheckCrates(level, terrain, problems);
}

}  // namespace pdc
