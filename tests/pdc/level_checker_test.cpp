/*
 * Compiles small level sources and runs the level checker on them. Playable layouts must produce
 * an empty report, and each break must produce a named problem. The breaks cover waypoints off
 * surfaces, climbs out of reach, walls in a path, missing monsters, unreachable fruit or patrols,
 * invalid steps, open field sides, undeclared gaps and crates without planks. The last test runs
 * every level in the content folder through the same compile-and-check path with real art sizes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "pdc/level_test_util.h"
#include "pdc/levels/art_sizes.h"
#include "pdc/levels/field_bounds.h"
#include "pdc/levels/level_checker.h"
#include "pdc/levels/level_source.h"

namespace pdc {
namespace {

using test::EdgeWalls;
using test::FloorLevel;
using test::Rows;

// One instance serves every test and is built on first use.
const TArtSizes& NoArt() {
  static const TArtSizes art("/nonexistent");
  return art;
}

// A compile failure becomes a single "compile: " problem, so a broken source shows up in the
// report instead of passing as an empty one.
std::vector<std::string> Check(const std::string& text) {
  TCompiledLevel level;
  std::string error;
  if (!CompileLevelSource(text, "t.txt", NoArt(), level, error)) return {"compile: " + error};
  return CheckLevel(level, NoArt());
}

// Puts one problem per line, so an empty string means the checker found nothing.
std::string Joined(const std::vector<std::string>& problems) {
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  return all;
}

// In every case the farmer starts on the floor at 40,488.
const std::string Player = "player at 40,488 facing right\n";
TEST(LevelChecker, AFloorPatrolAndAClimbOntoAPlatformPass) {
  // Planks 64 px above the floor, 96..352: a radish jumps straight up, a potato keeps walking.
  const auto rows = Rows({{26, "......================"}});
  // Three paths: along the floor, from the floor up onto the planks at 180, and an e1 walking from
  // 20 up to the planks at 120.
  EXPECT_EQ(Joined(Check(FloorLevel(Player + "monster e2 step 1 at 400,488 path 400,488 700,488\n", rows))), "");
  EXPECT_EQ(Joined(Check(FloorLevel(Player + "monster e2 step 1 at 400,488 path 400,488 180,424\n", rows))), "");
  EXPECT_EQ(Joined(Check(FloorLevel(Player + "monster e1 step 1 at 20,488 path 20,488 120,424\n", rows))), "");
  // The jump needs one tile reaching 4 px past the feet on both sides: not over a seam.
  EXPECT_NE(Joined(Check(FloorLevel(Player + "monster e2 step 1 at 400,488 path 400,488 200,424\n", rows)))
                .find("finds no platform"),
            std::string::npos);
}

TEST(LevelChecker, ReportsWhatWouldBreakPlay) {
  struct TCase { const char* Why; std::string Text; std::string Problem; };
  const auto low = Rows({{26, "......================"}});
  // Row 24 puts planks at y 392, 96 px above the floor, which is outside the 32..74 range a climb
  // allows. The crate case places its crate in rows 20 and 21 with no plank below it.
  const TCase cases[] = {
      {"waypoint in the air", FloorLevel(Player + "monster e2 step 1 at 400,488 path 400,488 500,400\n"),
       "t.txt:45: waypoint 500,400 does not stand on a surface"},
      {"start in the air", FloorLevel("player at 40,300 facing right\nmonster e2 step 1 at 400,488 path 400,488 600,488\n"),
       "t.txt:44: the farmer's start 40,300 does not stand on ground"},
      {"climb too high", FloorLevel(Player + "monster e2 step 1 at 400,488 path 400,488 200,392\n",
                                    Rows({{24, "......================"}})),
       "finds no platform 32..74 px above its feet"},
      {"a potato overshoots a short platform",
       FloorLevel(Player + "monster e1 step -1 at 400,488 path 96,424 400,488\n", Rows({{26, "......===="}})),
       "not on its waypoint's surface"},
      {"a wall on the path", FloorLevel(Player + "monster e2 step 1 at 300,488 path 300,488 700,488\n",
                                        Rows({{28, "............................CC"}, {29, "............................CC"}})),
       "by the wall of line"},
      {"no monsters", FloorLevel(Player), "a level without monsters can never be cleared"},
      {"unreachable fruit", FloorLevel(Player + "fruit 1 at 300,200\nmonster e2 step 1 at 400,488 path 400,488 600,488\n"),
       "the farmer cannot reach the fruit at 300,200"},
      {"unreachable patrol",
       FloorLevel(Player + "monster e2 step 1 at 420,264 path 400,264 460,264\n", Rows({{16, "........................========"}})),
       "the farmer cannot reach the surface"},
      {"step 0", FloorLevel(Player + "monster e2 step 0 at 400,488 path 400,488\n"), "step 0: a path is walked one"},
      {"step 2", FloorLevel(Player + "monster e2 step 2 at 400,488 path 400,488 600,488\n"), "step 2: a path is walked"},
      {"open sides", test::OpenFloorLevel(Player + "monster e2 step 1 at 400,488 path 400,488 600,488\n"),
       "the field is open at its left side"},
      {"open right side",
       test::OpenFloorLevel(Player + "monster e2 step 1 at 400,488 path 400,488 600,488\ntile 4 edge_wall at -32,-200\n"),
       "the field is open at its right side"},
      {"a crate over nothing to catch its fruit",
       FloorLevel(Player + "monster e2 step 1 at 400,488 path 400,488 600,488\n", Rows({{20, "..........CC"}, {21, "..........CC"}})),
       "t.txt:31: no plank below the crate"},
  };
  // Each case only needs its phrase somewhere in the report. Other problems may also be listed.
  for (const TCase& c : cases) {
    const std::string problems = Joined(Check(c.Text));
    EXPECT_NE(problems.find(c.Problem), std::string::npos) << c.Why << "\n got: " << problems;
  }
  (void)low;
}

// A crate over a plank passes; kind bytes and steps outside what the game knows are refused.
TEST(LevelChecker, CratesOverPlanksAndMonsterEntryFields) {
  // Rows 20 and 21 put a crate above the planks of row 26, so unlike the failing crate case it has
  // a plank below.
  const auto rows = Rows({{20, "..........CC"}, {21, "..........CC"}, {26, "......========"}});
  EXPECT_EQ(Joined(Check(FloorLevel(Player + "monster e2 step 1 at 400,488 path 400,488 600,488\n", rows))), "");
  struct TKind { int Kind; bool Valid; };
  // Kinds 1..6 are valid, optionally with the 32, 64 and 128 bits; e2+chase+climb compiles to
  // 2|32|64. Refused are 0, 7, 15, anything with the 16 bit or bits above 255, and negatives.
  for (const TKind c : {TKind{1, true}, TKind{6 | 32 | 64 | 128, true}, TKind{0, false}, TKind{7, false},
                        TKind{15, false}, TKind{16 + 2, false}, TKind{256 + 2, false}, TKind{-1, false}})
    EXPECT_EQ(MonsterKindByteValid(c.Kind), c.Valid) << c.Kind;
  // Only steps of +1 and -1 are accepted.
  for (int step : {1, -1}) EXPECT_TRUE(MonsterStepValid(step));
  for (int step : {0, 2, -3, 1000}) EXPECT_FALSE(MonsterStepValid(step));
}

// Bottomless gaps: refused unless declared, and a declared one only without chasers.
TEST(LevelChecker, GapsMustBeDeclaredAndKeptFromChasers) {
  // The grid at y 488 has grass in columns 0..19 and from 26 on, so empty columns 20..25 leave a
  // bottomless hole at x 320..416 in 16 px cells. EdgeWalls closes the sides.
  const std::string floorWithGap =
      "title T\nbackground bg_morning\nclouds cloud1\nactive 1\nlegend G 4 block_grass\ngrid 0 488\n"
      "GGGGGGGGGGGGGGGGGGGG......GGGGGGGGGGGGGGGGGGGGGGGG\n"
      "GGGGGGGGGGGGGGGGGGGG......GGGGGGGGGGGGGGGGGGGGGGGG\nend\n" + EdgeWalls + Player;
  const std::string patrol = "monster e2 step 1 at 500,488 path 500,488 700,488\n";
  EXPECT_NE(Joined(Check(floorWithGap + patrol)).find("a bottomless gap at x 320..416 is not declared"),
            std::string::npos);
  // "gap 320 416" declares exactly that span, which clears the problem for a plain patroller.
  EXPECT_EQ(Joined(Check(floorWithGap + patrol + "gap 320 416\n")), "");
  // The same declared gap fails once the monster has the chase flag.
  EXPECT_NE(Joined(Check(floorWithGap + "monster e2+chase step 1 at 500,488 path 500,488 700,488\ngap 320 416\n"))
                .find("a chasing or climbing monster could follow"),
            std::string::npos);
}

TEST(LevelChecker, ASpringTakesTheFarmerToAHighLedge) {
  // Planks 256 px up at 320..448 over a spring at 336..384 on the floor.
  const std::string patrol = "monster e2 step 1 at 330,232 path 330,232 400,232\n";
  // Row 14 puts the planks at y 232, which is 256 px above the floor. The spring in columns 21..23
  // of rows 27..29 sits beneath them at x 336..384. Without the spring, the patrol on the planks
  // is unreachable.
  const auto rows = Rows({{14, "....................========"}, {27, ".....................PPP"},
                          {28, ".....................PPP"}, {29, ".....................PPP"}});
  EXPECT_EQ(Joined(Check(FloorLevel(Player + patrol, rows))), "");
  const auto noSpring = Rows({{14, "....................========"}});
  EXPECT_NE(Joined(Check(FloorLevel(Player + patrol, noSpring))).find("cannot reach"), std::string::npos);
}

TEST(LevelChecker, TheGamesLevelsAreSound) {
  const TArtSizes art(PD_CONTENT_DIR);
  int checked = 0;
  // Each file is compiled under its own file name with the real art sizes. A compile failure stops
  // the test, while checker problems are reported per file.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(PD_CONTENT_DIR) + "/levels")) {
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    TCompiledLevel level;
    std::string error;
    ASSERT_TRUE(CompileLevelSource(text.str(), entry.path().filename().string(), art, level, error)) << error;
    EXPECT_EQ(Joined(CheckLevel(level, art)), "") << entry.path();
    ++checked;
  }
  // An empty levels folder would otherwise pass.
  EXPECT_GE(checked, 3);
}

}  // namespace
}  // namespace pdc
