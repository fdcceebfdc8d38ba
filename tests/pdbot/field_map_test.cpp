#include "pdbot/field_map.h"

#include <gtest/gtest.h>

#include "objects/world_fixture.h"

namespace pdbot {
namespace {

using pd::test::TWorld;

bool HasMove(const TFieldMap& map, int from, int to, TMove::TKind kind, int dir) {
  for (const TMove& m : map.Moves[size_t(from)])
    if (m.To == to && m.Kind == kind && m.Dir == dir) return true;
  return false;
}

TEST(FieldMap, GroundTilesJoinAndAPlankAboveIsJumpedOntoFromBelow) {
  TWorld w;
  w.AddTile(pd::tkBlock, 0, 488, 400, 32);
  w.AddTile(pd::tkBlock, 400, 488, 400, 32);
  w.AddTile(pd::tkBlock, 0, 520, 400, 32);  // buried under the floor: no surface of its own
  w.AddTile(pd::tkBlock, 400, 520, 400, 32);
  w.AddTile(pd::tkPlatform, 300, 424, 128, 16);
  TFieldMap map;
  map.Build(w.Engine);
  ASSERT_EQ(map.Surfaces.size(), 2u);
  const int floor = map.Surfaces[0].Right - map.Surfaces[0].Left > 700 ? 0 : 1, plank = 1 - floor;
  EXPECT_FLOAT_EQ(map.Surfaces[size_t(floor)].Left, 0);
  EXPECT_FLOAT_EQ(map.Surfaces[size_t(floor)].Right, 800);
  EXPECT_TRUE(map.Surfaces[size_t(plank)].Plank);
  EXPECT_FALSE(map.Surfaces[size_t(floor)].Plank);
  EXPECT_TRUE(HasMove(map, floor, plank, TMove::Jump, 0));
  TMove move;
  ASSERT_TRUE(map.FirstMove(plank, floor, move));
  EXPECT_EQ(move.Kind, TMove::Drop);
}

// A plank that ends against a block standing on it: he cannot walk off that end.
TEST(FieldMap, NoWalkingOffAnEndIntoAWall) {
  TWorld w;
  w.AddTile(pd::tkBlock, 0, 488, 800, 32);
  w.AddTile(pd::tkPlatform, 100, 300, 64, 16);
  w.AddTile(pd::tkBlock, 164, 268, 32, 32);
  TFieldMap map;
  map.Build(w.Engine);
  int plank = -1, floor = -1;
  for (size_t s = 0; s < map.Surfaces.size(); ++s) {
    if (map.Surfaces[s].Left == 100) plank = int(s);
    if (map.Surfaces[s].Left == 0) floor = int(s);
  }
  ASSERT_GE(plank, 0);
  ASSERT_GE(floor, 0);
  EXPECT_TRUE(HasMove(map, plank, floor, TMove::Drop, -1));
  EXPECT_FALSE(HasMove(map, plank, floor, TMove::Drop, 1));
}

// A jump beside a stunned monster comes down on it only where no low plank or block above
// would catch him first.
TEST(FieldMap, OpenAboveAMonster) {
  struct TCase {
    const char* Name;
    float PlankLeft, PlankTop;
    int PlankWidth;
    bool Open;
    float LandX;  // where to come down, when open
  };
  const TCase cases[] = {
      {"under a low plank", 180, 424, 80, false, 0},
      {"its side a little past the plank's end", 180, 424, 64, true, 251},
      {"plank out of the jump's reach", 180, 380, 80, true, 220},
      {"half under the plank's end", 120, 424, 96, true, 237},
      {"plank over the next monster only", 300, 424, 64, true, 220},
  };
  for (const TCase& c : cases) {
    TWorld w;
    w.AddTile(pd::tkBlock, 0, 488, 800, 32);
    w.AddTile(pd::tkPlatform, c.PlankLeft, c.PlankTop, c.PlankWidth, 16);
    TFieldMap map;
    map.Build(w.Engine);
    float landX = -1;
    EXPECT_EQ(map.OpenAbove(200, 240, 490, &landX), c.Open) << c.Name;
    if (c.Open) {
      EXPECT_NEAR(landX, c.LandX, 0.5f) << c.Name;
    }
  }
}

}  // namespace
}  // namespace pdbot
