/*
 * Checks the sprite engine's list order by Z, its kill queue and purge, the rule that a move pass
 * advances each sprite once, rectangle and circle overlap, and painting through the recording
 * device. Each test builds a fresh test::TWorld. TProbe counts its advances and can run a hook
 * inside Advance that changes the engine in the middle of a pass. It also writes its own freeing
 * into a log the caller owns. Order reads names by index, which is also the order PaintAll draws
 * in.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "objects/sprite.h"
#include "objects/world_fixture.h"

namespace pd {
namespace {

// Logs advances and its own freeing.
class TProbe : public TSprite {
 public:
  // A null log is allowed: the destructor then records nothing, which is how the order tests use
  // it.
  TProbe(TSpriteEngine& engine, std::string name, std::vector<std::string>* log)
      : TSprite(engine), Log(log) {
    Name = std::move(name);
  }
  ~TProbe() override {
    if (Log) Log->push_back("free " + Name);
  }
  void Advance(float) override {
    ++Advances;
    // The hook runs after the count, so it may create sprites or change Z while MoveAll is still
    // walking the list.
    if (OnAdvance) OnAdvance(*this);
  }
  int Advances = 0;
  std::function<void(TProbe&)> OnAdvance;
  // Not owned; it has to outlive every probe that is freed while logging into it.
  std::vector<std::string>* Log;
};

std::vector<std::string> Order(const TSpriteEngine& engine) {
  std::vector<std::string> names;
  for (int i = 0; i < engine.Count(); ++i) names.push_back(engine.Sprite(i)->Name);
  return names;
}

TEST(SpriteEngine, KeepsZOrderWithTheNewestFirstAmongEqualZ) {
  test::TWorld w;
  struct TCase { const char* Name; int Z; };
  // Sorted by Z ascending, with the newest first among equals: f (-2), then e before b (1), then d
  // (3), then c before a (5).
  const TCase cases[] = {{"a", 5}, {"b", 1}, {"c", 5}, {"d", 3}, {"e", 1}, {"f", -2}};
  for (const TCase& c : cases) w.Engine.Create<TProbe>(c.Name, nullptr).SetZ(c.Z);
  EXPECT_EQ(Order(w.Engine), (std::vector<std::string>{"f", "e", "b", "d", "c", "a"}));
}

// Both sprites keep Z 0, so second, being newer, sits first in the list. It is therefore painted
// first and ends up underneath first.
TEST(SpriteEngine, EqualZDrawsTheLaterSpriteBehind) {
  test::TWorld w;
  w.AddImage("pic", 8, 8);
  TSprite& first = w.Engine.Create<TSprite>();
  TSprite& second = w.Engine.Create<TSprite>();
  first.SetImageName("pic");
  second.SetImageName("pic");
  first.SetX(10);
  second.SetX(20);
  w.Engine.PaintAll();
  ASSERT_EQ(w.Device.Recorder.Calls.size(), 2u);
  EXPECT_EQ(w.Device.Recorder.Calls[0].X, 20);  // drawn first, so behind
  EXPECT_EQ(w.Device.Recorder.Calls[1].X, 10);
}

// a starts at Z 0, in front of b and c at 2. Moving it to 2 puts it ahead of c and b, as if it had
// just been created there.
TEST(SpriteEngine, SetZMovesASpriteAndPutsItFirstAmongItsNewEquals) {
  test::TWorld w;
  auto& a = w.Engine.Create<TProbe>("a", nullptr);
  w.Engine.Create<TProbe>("b", nullptr).SetZ(2);
  w.Engine.Create<TProbe>("c", nullptr).SetZ(2);
  a.SetZ(2);
  EXPECT_EQ(Order(w.Engine), (std::vector<std::string>{"a", "c", "b"}));
  a.SetZ(2);  // the same Z leaves it where it is
  EXPECT_EQ(Order(w.Engine), (std::vector<std::string>{"a", "c", "b"}));
}

// Kill queues a sprite only once, so the repeated a.Kill() leaves three entries. PurgeKilled frees
// from the back of the queue: b, then c, then a.
TEST(SpriteEngine, KillQueuesOnceAndPurgeFreesTheLastQueuedFirst) {
  test::TWorld w;
  std::vector<std::string> log;
  auto& a = w.Engine.Create<TProbe>("a", &log);
  auto& b = w.Engine.Create<TProbe>("b", &log);
  auto& c = w.Engine.Create<TProbe>("c", &log);
  a.Kill();
  c.Kill();
  b.Kill();
  a.Kill();
  EXPECT_EQ(w.Engine.KillQueueSize(), 3);
  // Killed sprites stay in the list and keep moving until the purge, but never collide.
  EXPECT_EQ(w.Engine.Count(), 3);
  w.Engine.MoveAll(0.01f);
  EXPECT_EQ(a.Advances, 1);
  a.CanCollide = b.CanCollide = true;
  a.CollideMode = b.CollideMode = cmRectangle;
  a.CollideRect = b.CollideRect = {0, 0, 10, 10};
  // The boxes are identical and collision is on, yet there is no overlap because both sprites are
  // killed.
  EXPECT_FALSE(a.Overlaps(b));
  w.Engine.PurgeKilled();
  EXPECT_EQ(log, (std::vector<std::string>{"free b", "free c", "free a"}));
  EXPECT_EQ(w.Engine.Count(), 0);
  EXPECT_EQ(w.Engine.KillQueueSize(), 0);
}

// The list starts as a, b, c with Z 1, 2, 3. Inside a's advance, d is created at Z 0 (d, a, b, c)
// and b jumps to Z -5 (b, d, a, c). b still advances exactly once, and d waits for the next pass.
TEST(SpriteEngine, MoveAllAdvancesTheSpritesOfThePassStartOnceEach) {
  test::TWorld w;
  auto& a = w.Engine.Create<TProbe>("a", nullptr);
  auto& b = w.Engine.Create<TProbe>("b", nullptr);
  auto& c = w.Engine.Create<TProbe>("c", nullptr);
  a.SetZ(1);
  b.SetZ(2);
  c.SetZ(3);
  TProbe* made = nullptr;
  a.OnAdvance = [&](TProbe& self) {
    if (made) return;
    made = &self.Engine().Create<TProbe>("d", nullptr);  // Z 0: in front of everything
    b.SetZ(-5);                                          // and b jumps to the front too
  };
  w.Engine.MoveAll(0.01f);
  EXPECT_EQ(Order(w.Engine), (std::vector<std::string>{"b", "d", "a", "c"}));
  EXPECT_EQ(a.Advances, 1);
  EXPECT_EQ(b.Advances, 1);
  EXPECT_EQ(c.Advances, 1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Advances, 0);  // created during the pass: moves from the next frame on
  w.Engine.MoveAll(0.01f);
  EXPECT_EQ(made->Advances, 1);
}

// Any index below zero, or at Count or above, gives nullptr rather than an error.
TEST(SpriteEngine, SpriteByIndexOutsideTheListIsNone) {
  test::TWorld w;
  w.Engine.Create<TSprite>();
  EXPECT_NE(w.Engine.Sprite(0), nullptr);
  EXPECT_EQ(w.Engine.Sprite(1), nullptr);
  EXPECT_EQ(w.Engine.Sprite(-1), nullptr);
}

TEST(SpriteOverlap, RectanglesMustShareAreaAndCircleTestsTheRadii) {
  test::TWorld w;
  TSprite& a = w.Engine.Create<TSprite>();
  TSprite& b = w.Engine.Create<TSprite>();
  a.CanCollide = b.CanCollide = true;
  a.CollideMode = cmRectangle;
  a.CollideRect = {0, 0, 10, 10};
  struct TCase { TRect B; bool Hit; };
  // a spans 0..10 with its right and bottom edges outside. A one-pixel share at (9,9) hits, boxes
  // that only meet at x 10 or y 10 miss, and a box reaching in from the top left hits.
  const TCase cases[] = {{{9, 9, 20, 20}, true}, {{10, 0, 20, 10}, false}, {{0, 10, 10, 20}, false},
                         {{-5, -5, 1, 1}, true}};
  for (const TCase& c : cases) {
    b.CollideRect = c.B;
    EXPECT_EQ(a.Overlaps(b), c.Hit) << c.B.Left << "," << c.B.Top;
    // The caller's Collided flag follows the result of each Overlaps call.
    EXPECT_EQ(a.Collided, c.Hit);
  }
  b.CanCollide = false;
  b.CollideRect = {0, 0, 10, 10};
  // When one side has CanCollide off there is never an overlap, even with an equal box.
  EXPECT_FALSE(a.Overlaps(b));
  // The centres are 5 apart. Radii 2 + 3 = 5 only touch and miss, while 2 + 3.5 = 5.5 overlaps.
  a.CollideMode = cmCircle;
  b.CanCollide = true;
  a.CollidePos = {0, 0};
  b.CollidePos = {5, 0};
  a.CollideRadius = 2;
  b.CollideRadius = 3;
  EXPECT_FALSE(a.Overlaps(b));  // exactly touching
  b.CollideRadius = 3.5f;
  EXPECT_TRUE(a.Overlaps(b));
}

class THitCounter : public TSprite {
 public:
  using TSprite::TSprite;
  // Keeps its hits in the order they arrive, so the tests can check the direction of the pass.
  void OnHit(TSprite& other) override { Hits.push_back(&other); }
  std::vector<TSprite*> Hits;
};

TEST(SpriteOverlap, CollideAllHitsBothSidesFromTheLastSpriteDown) {
  test::TWorld w;
  auto& a = w.Engine.Create<THitCounter>();
  auto& b = w.Engine.Create<THitCounter>();
  auto& c = w.Engine.Create<THitCounter>();
  for (THitCounter* s : {&a, &b, &c}) {
    s->CanCollide = true;
    s->CollideMode = cmRectangle;
    s->CollideRect = {0, 0, 10, 10};
  }
  // Each pair calls OnHit on both sprites, so a and c each see b once, and b never sees itself.
  b.CollideAll();
  // List order is c, b, a (newest first); the pass runs from the last position down.
  EXPECT_EQ(b.Hits, (std::vector<TSprite*>{&a, &c}));
  EXPECT_EQ(a.Hits, (std::vector<TSprite*>{&b}));
  EXPECT_EQ(c.Hits, (std::vector<TSprite*>{&b}));
}

// The 20x10 image with 4 frames is found as PIC. X 10.5 rounds to 10 and Y 7.5 rounds to 8, and
// alpha 128 becomes colour 0x80FFFFFF drawn with blending. Only two calls are recorded, because
// the paint at X -150 and the paint of a missing image draw nothing.
TEST(SpritePaint, DrawsTheFrameRoundedWithColourMirrorAndScaleAboutTheCentre) {
  test::TWorld w;
  w.AddImage("pic", 20, 10, 4);
  TSprite& s = w.Engine.Create<TSprite>();
  s.SetImageName("PIC");  // found ignoring case
  s.SetX(10.5f);          // ties go to even
  s.SetY(7.5f);
  s.SetFrame(3);
  s.SetAlpha(128);
  s.Mirror = true;
  s.Paint();
  // ScaleX 2 widens the 20 px frame to 40 px about its centre at 10 + 10 = 20, which moves the
  // left edge to 0 while Y stays 8.
  s.ScaleX = 2;
  s.Paint();
  s.SetX(-150);  // outside the visible area
  s.Paint();
  s.SetX(10);
  s.SetImageName("missing");
  s.Paint();
  const auto& calls = w.Device.Recorder.Calls;
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Name, "pic");
  EXPECT_EQ(calls[0].Pattern, 3);
  EXPECT_EQ(calls[0].X, 10);
  EXPECT_EQ(calls[0].Y, 8);
  EXPECT_EQ(calls[0].Colors, TColor4::Solid(0x80FFFFFFu));
  EXPECT_EQ(calls[0].Fx, fxBlend);
  EXPECT_EQ(calls[0].Mirror, mirHorizontal);
  EXPECT_EQ(calls[1].X, 0);  // 20 px wide at scale 2 about x = 20
  EXPECT_EQ(calls[1].Y, 8);
}

// The image is looked up on each query rather than at SetImageName. Width reads 0 while no image
// has that name and gives the real size once one is added.
TEST(SpritePaint, ImageLookupFollowsImagesAddedLater) {
  test::TWorld w;
  TSprite& s = w.Engine.Create<TSprite>();
  s.SetImageName("late");
  EXPECT_EQ(s.FrameWidth(), 0);
  w.AddImage("late", 12, 34);
  EXPECT_EQ(s.FrameWidth(), 12);
  EXPECT_EQ(s.FrameHeight(), 34);
}

}  // namespace
}  // namespace pd
