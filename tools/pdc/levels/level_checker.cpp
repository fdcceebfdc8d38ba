/*
 * Simulates a compiled level against the game's terrain rules and collects every problem as
 * "FILE:LINE: reason". A TChecker builds its TTerrain once, then Run checks pictures and each
 * walker in map order. The player entry goes to CheckPlayer and every other walker to
 * CheckMonster. CheckMonster walks the path leg by leg with Walk, adding a Climb where a waypoint
 * lies higher. Field bounds come next, and reachability runs only when no problem was found before
 * it.
 */
#include "pdc/levels/level_checker.h"

#include <cmath>
#include <set>

#include "pdc/levels/art_sizes.h"
#include "pdc/levels/field_bounds.h"
#include "pdc/levels/level_terrain.h"
#include "pdc/levels/reachability.h"

namespace pdc {
namespace {

constexpr float StandTolerance = 4;    // a waypoint is met within 20 px; keep well inside
constexpr float StartDropMax = 16;     // the farmer may start a little above the ground
constexpr float WaypointReach = 20;    // the monsters' "waypoint reached" distance
constexpr float TurnDistance = 10;     // monsters head for a waypoint until this close
constexpr float JumpRise = 86;         // 450 px/s against 1150 px/s² rises 88 px; a margin
constexpr float HudTop = 520;
constexpr int MonsterSpeeds[7] = {0, 70, 160, 90, 90, 90, 120};
constexpr int TakeoffFrames[7] = {0, 2, 2, 2, 4, 2, 2};
constexpr float SlowestFactor = 0.4f;  // the slow-monsters bonus
constexpr float Gravity = 1150, JumpSpeed = 450;

struct TChecker {
  const TCompiledLevel& Level;
  const TArtSizes& Art;
  // Initialized after Level and Art, in declaration order, and shared by every check, including
  // the field-bounds and reachability passes.
  TTerrain Terrain;
  std::vector<std::string> Problems;

  TChecker(const TCompiledLevel& level, const TArtSizes& art) : Level(level), Art(art), Terrain(level, art) {}

  void Problem(int line, const std::string& why) { Problems.push_back(Level.File + ":" + std::to_string(line) + ": " + why); }

  // Rounds to whole pixels for messages. Callers pass feet - 2 to print the feet line as written
  // in the source, since compiling added 2.
  static std::string At(float x, float feet) {
    return std::to_string(int(std::lround(x))) + "," + std::to_string(int(std::lround(feet)));
  }

  void CheckPictures() {
    if (!Art.HaveArt()) return;
    const TMapData& map = Level.Map;
    auto need = [&](const std::string& name, int line, const char* what) {
      if (!Art.Shipped(name)) Problem(line, std::string(what) + " \"" + name + "\" is not among the game's pictures");
    };
    need(map.Background, Level.ParamsLine, "background");
    // The clouds image is map parameter 2, present only when Params has at least three entries.
    if (map.Params.size() > 2) need(map.Params[2], Level.ParamsLine, "cloud image");
    for (size_t i = 0; i < map.Blocks.size(); ++i) need(map.Blocks[i].Image, Level.BlockLines[i], "tile image");
    for (size_t i = 0; i < map.Fruits.size(); ++i)
      need("Fruit" + std::to_string(map.Fruits[i].Kind), Level.FruitLines[i], "fruit image");
  }

  // Walks a monster toward targetX as the game moves it; false with the reason.
  bool Walk(const TWalkerBody& body, float& x, float& feet, float targetX, std::string& why) {
    // The starting ground is looked up with 0.5 px tolerance. If it is null, the first step goes
    // to the fall branch and looks below.
    const TTerrainTile* ground = Terrain.StandingOn(body, x, feet, 0.5f);
    const float dir = targetX > x ? 1.0f : -1.0f;
    // Moves 2 px per step until within 10 px of targetX, for at most 4000 steps. From x 100 toward
    // 150 it stops at 142, with 8 px left, which the caller's 20 px WaypointReach accepts.
    for (int guard = 0; std::fabs(targetX - x) >= TurnDistance && guard < 4000; ++guard) {
      x += 2 * dir;
      // While the current tile lies under the foot span, with 2 px slack on each side, the feet
      // follow its surface at the foot middle. Otherwise the monster drops to the tile
      // Terrain.Below finds with tolerance 4.
      if (ground && float(ground->Left) <= x + body.FootRight + 2 && float(ground->Right) >= x + body.FootLeft - 2) {
        feet = TTerrain::SurfaceY(*ground, 0, x + body.FootMid());
      } else {
        const TTerrainTile* next = Terrain.Below(body, x, feet, 4);
        if (!next) {
          why = "walks off into nothing at " + At(x, feet);
          return false;
        }
        const float landing = TTerrain::SurfaceY(*next, 0, x + body.FootMid());
        // A drop that passes a kind 2 tile under the foot span, with that tile's top strictly
        // between the old feet and the landing surface, fails; the message calls that tile a
        // spring.
        for (const TTerrainTile& s : Terrain.Tiles())
          if (s.Collidable && s.Kind == 2 && float(s.Left) < x + body.FootRight && float(s.Right) > x + body.FootLeft &&
              float(s.Top) > feet && float(s.Top) < landing) {
            why = "falls onto the spring of line " + std::to_string(s.Line) + " at " + At(x, feet);
            return false;
          }
        ground = next;
        feet = landing;
      }
      // A wall is tested after every step, so one met mid-walk ends the walk even when the target
      // lies beyond it.
      if (const TTerrainTile* wall = Terrain.WallAt(body, x, feet)) {
        why = "is stopped at " + At(x, feet) + " by the wall of line " + std::to_string(wall->Line);
        return false;
      }
    }
    return true;
  }

  // A monster at x below a higher waypoint: it must find a jump target and land up there.
  bool Climb(const TWalkerBody& body, int kind, float& x, float& feet, float dir, float wantFeet, std::string& why) {
    const TTerrainTile* target = Terrain.JumpTarget(body, x, feet);
    if (!target) {
      why = "finds no platform 32..74 px above its feet at " + At(x, feet) + " to climb to " +
            std::to_string(int(std::lround(feet - wantFeet))) + " px higher";
      return false;
    }
    // Kinds 1 and 4 keep walking through the take-off and the flight; the others jump straight up.
    const int k = kind & 15;
    float travelMin = 0, travelMax = 0;
    if (k == 1 || k == 4) {
      const float frames = float(TakeoffFrames[k]);
      const float takeoff = frames / (18.0f / (frames + 1));
      const float rise = feet - wantFeet;
      // flight is the later root of JumpSpeed·t − Gravity·t²/2 = rise, the time to come back down
      // to the higher surface. For a 64 px rise it is (450 + √55300) / 1150 ≈ 0.596 s. The clamp
      // at zero keeps sqrt defined when the rise exceeds the jump's height.
      const float flight = (JumpSpeed + std::sqrt(std::max(0.0f, JumpSpeed * JumpSpeed - 2 * Gravity * rise))) / Gravity;
      // For kind 1, takeoff is 2 / (18 / 3) ≈ 0.333. With that 64 px rise, travelMin ≈ 61 · 0.4 ·
      // 0.93 ≈ 22.7 px and travelMax ≈ 99 · 0.93 ≈ 92 px.
      travelMin = (float(MonsterSpeeds[k]) - 9) * SlowestFactor * (takeoff + flight);
      travelMax = (float(MonsterSpeeds[k]) + 29) * (takeoff + flight);
    }
    float landedX = x;
    // Both the shortest and the longest travel must come down within 4 px of the waypoint's feet,
    // probing from 86 px above the take-off feet. Kinds other than 1 and 4 test x itself twice.
    // The monster ends at the travelMax landing.
    for (float travel : {travelMin, travelMax}) {
      const float lx = x + dir * travel;
      const TTerrainTile* landed = Terrain.Below(body, lx, feet - JumpRise, 0);
      const float s = landed ? TTerrain::SurfaceY(*landed, 0, lx + body.FootMid()) : 0;
      if (!landed || std::fabs(s - wantFeet) > StandTolerance) {
        why = "jumps from " + At(x, feet) + " but comes down at " + (landed ? At(lx, s) : "nothing") +
              ", not on its waypoint's surface";
        return false;
      }
      landedX = lx;
    }
    x = landedX;
    feet = wantFeet;
    return true;
  }

  void CheckMonster(const TMapWalker& m, int line) {
    // Remembers the count so the path walk runs only when this monster's own checks added nothing.
    const size_t before = Problems.size();
    const int kind = m.Kind & 15;
    auto body = MonsterBody(Art, m.Kind);
    // MonsterBody is given the whole kind byte. A kind outside 1..6, or one without a body, ends
    // the check before the flag bits are tested.
    if (kind < 1 || kind > 6 || !body) {
      Problem(line, "monster kind " + std::to_string(kind) + " has no body");
      return;
    }
    if (!MonsterKindByteValid(m.Kind)) {
      Problem(line, "monster kind byte " + std::to_string(m.Kind) + " is not a kind 1..6 with the flags 32, 64, 128");
      return;
    }
    if (!MonsterStepValid(m.Step)) {
      Problem(line, "step " + std::to_string(m.Step) + ": a path is walked one waypoint at a time, step 1 or -1");
      return;
    }
    const float h = float(body->Height);
    for (const TMapPathPoint& p : m.Points) {
      // Map Y is the sprite's top, so Y + height is the source's feet plus 2, which is why
      // messages print feet - 2.
      const float feet = float(p.Y) + h;
      if (!Terrain.StandingOn(*body, float(p.X), feet, StandTolerance))
        Problem(line, "waypoint " + At(float(p.X), feet - 2) + " does not stand on a surface");
      if (feet > HudTop) Problem(line, "waypoint " + At(float(p.X), feet - 2) + " is under the heads-up display");
    }
    // It drops from its start onto what lies below.
    float x = float(m.X), feet = float(m.Y) + h;
    // The start need not touch ground: the monster falls to the surface found below and starts
    // from that surface's height.
    const TTerrainTile* start = Terrain.Below(*body, x, feet, StandTolerance);
    if (!start) {
      Problem(line, "the monster's start " + At(x, feet - 2) + " has nothing below it");
      return;
    }
    feet = TTerrain::SurfaceY(*start, 0, x + body->FootMid());
    if (m.Points.empty() || Problems.size() != before) return;
    const int n = int(m.Points.size());
    // A negative step walks the path backward, starting from its last waypoint.
    int index = m.Step > 0 ? 0 : n - 1;
    // n + 1 legs visit every waypoint and then the first one again, so the leg that wraps from the
    // end back to the start is walked too.
    for (int leg = 0; leg <= n; ++leg) {
      const TMapPathPoint& p = m.Points[size_t(index)];
      const float wantFeet = float(p.Y) + h, wantX = float(p.X);
      const float dir = wantX > x ? 1.0f : -1.0f;
      std::string why;
      bool ok = Walk(*body, x, feet, wantX, why);
      // A waypoint more than 4 px above the feet after the walk needs a climb, then a second walk
      // from where the jump landed.
      if (ok && wantFeet < feet - StandTolerance) {
        ok = Climb(*body, m.Kind, x, feet, dir, wantFeet, why);
        if (ok) ok = Walk(*body, x, feet, wantX, why);
      }
      if (ok && std::hypot(x - wantX, feet - wantFeet) >= WaypointReach)
        ok = false, why = "ends at " + At(x, feet - 2) + ", not at its waypoint " + At(wantX, wantFeet - 2);
      if (!ok) {
        Problem(line, "on the way to waypoint " + std::to_string(index + 1) + " the monster " + why);
        return;
      }
      // Wraps in both directions: with n = 3 and step -1, index 0 becomes ((-1 % 3) + 3) % 3 = 2.
      index = ((m.Step + index) % n + n) % n;
    }
  }

  void CheckPlayer(const TMapWalker& p, int line) {
    const TWalkerBody body = PlayerBody(p.Step < 0);
    const float feet = float(p.Y) + float(body.Height);
    const TTerrainTile* ground = Terrain.Below(body, float(p.X), feet, 2);
    // The start fails when nothing is found below within 2 px tolerance, or when the surface lies
    // more than 16 px under the feet.
    if (!ground || TTerrain::SurfaceY(*ground, 0, float(p.X) + body.FootMid()) - feet > StartDropMax)
      Problem(line, "the farmer's start " + At(float(p.X), feet - 2) + " does not stand on ground");
  }

  void Run() {
    CheckPictures();
    int monsters = 0;
    for (size_t i = 0; i < Level.Map.Walkers.size(); ++i) {
      const TMapWalker& w = Level.Map.Walkers[i];
      if (w.Kind == PlayerEntryKind) {
        CheckPlayer(w, Level.WalkerLines[i]);
      } else {
        ++monsters;
        CheckMonster(w, Level.WalkerLines[i]);
      }
    }
    // A level with no monsters is reported at the parameter line.
    if (monsters == 0) Problem(Level.ParamsLine, "a level without monsters can never be cleared");
    CheckFieldBounds(Level, Terrain, Problems);
    if (Problems.empty()) CheckReachable(Level, Art, Terrain, Problems);
  }
};

}  // namespace

std::vector<std::string> CheckLevel(const TCompiledLevel& level, const TArtSizes& art) {
  TChecker checker(level, art);
  checker.Run();
  return checker.Problems;
}

}  // namespace pdc
