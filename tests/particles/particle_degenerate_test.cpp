// Records no effect should have still run to a defined end: no division by zero, no NaN, no
// endless loop.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

#include "particles/particle_manager.h"
#include "particle_test_util.h"

namespace pd {
namespace {

using test::StillRecord;

// One bad record each. Edit changes the working record, and MaxParticles bounds the live count,
// which is checked after every update.
struct TDegenerate {
  const char* Name;
  std::function<void(TParticleRecord&)> Edit;
  int MaxParticles;  // the most that may be alive at any time
};

class ParticleDegenerate : public testing::TestWithParam<TDegenerate> {};

// The base record emits for 2 s with particles living 0.5 to 1.5 s, so a sound system ends in
// about 3.5 s. The cap of 2000 updates is about 77 s of frames.
TEST_P(ParticleDegenerate, RunsFiniteAndEndsByItself) {
  TParticleRecord r = StillRecord();
  r.EmitDuration = 2;
  r.Life1 = 0.5f;
  r.Life2 = 1.5f;
  r.Speed2 = 100;
  r.Spread = 6.3f;
  r.Radial1 = -40;
  r.Tangent2 = 30;
  r.Gravity2 = 10;
  GetParam().Edit(r);
  TImage sheet = test::SheetImage();
  TXParticleManager manager;
  manager.Image = &sheet;
  manager.AddTemplate(r, "odd.pss");
  TParticleHandle h = manager.Spawn("odd.pss", {400, 300});
  ASSERT_TRUE(h);
  test::TBatchCanvas canvas;
  int updates = 0;
  // The steps cycle through zero and very short frames, and every four updates add 0.155 s.
  const float steps[] = {0.05f, 0.0f, 0.1f, 0.005f};
  while (manager.Count() > 0 && updates < 2000) {
    manager.UpdateAll(steps[updates % 4]);
    // The handle gives nullptr once the system has ended and been removed.
    if (TXParticleSystem* s = h.Get()) {
      ASSERT_LE(s->Count(), GetParam().MaxParticles);
      for (int i = 0; i < s->Count(); ++i) ASSERT_TRUE(test::Finite(s->Particle(i))) << updates;
      ASSERT_TRUE(std::isfinite(s->EmitRemainder));
      // Drawing on every update fills the canvas, whose corners are checked for NaN and infinity
      // at the end.
      s->Draw(canvas, 0, 0);
    }
    ++updates;
  }
  EXPECT_EQ(manager.Count(), 0) << "still running after " << updates << " updates";
  for (const auto& batch : canvas.Batches)
    for (const TBatchQuad& q : batch.Quads)
      for (const TPoint2& p : q.Corners.P) ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
}

// The cases expecting zero particles emit nothing at all, and even an INT_MAX rate must stay at or
// below 5000 alive.
const TDegenerate Cases[] = {
    {"ZeroLife", [](TParticleRecord& r) { r.Life1 = r.Life2 = 0; }, 0},
    {"NegativeLife", [](TParticleRecord& r) { r.Life1 = -2; r.Life2 = -0.1f; }, 0},
    {"TinyLife", [](TParticleRecord& r) { r.Life1 = r.Life2 = 1e-30f; }, 0},
    {"ZeroMidPoint", [](TParticleRecord& r) { r.MidPoint = 0; }, 100},
    {"NegativeMidPoint", [](TParticleRecord& r) { r.MidPoint = -3; }, 100},
    {"TinyMidPoint", [](TParticleRecord& r) { r.MidPoint = 1e-12f; r.ScaleMid = 1e6f; }, 100},
    {"MidPointAtDeath", [](TParticleRecord& r) { r.MidPoint = 1; }, 100},
    {"MidPointBeyondDeath", [](TParticleRecord& r) { r.MidPoint = 50; }, 100},
    {"NegativeRate", [](TParticleRecord& r) { r.EmitRate = -1000; }, 0},
    {"LowestRate", [](TParticleRecord& r) { r.EmitRate = INT_MIN; }, 0},
    {"HighestRate", [](TParticleRecord& r) { r.EmitRate = INT_MAX; }, 5000},
    {"NegativeDuration", [](TParticleRecord& r) { r.EmitDuration = -1; }, 0},
    {"FramesFarApart", [](TParticleRecord& r) { r.FrameFirst = INT_MIN; r.FrameLast = INT_MAX; }, 100},
    {"LimitValues",
     [](TParticleRecord& r) {
       // Every limited value is set to its extreme, with a lifetime of a microsecond and the
       // midpoint just before death.
       r.Speed1 = r.Speed2 = r.Gravity1 = r.Radial2 = r.Tangent1 = ParticleValueLimit;
       r.ScaleVar = r.SpinVar = r.ColorVar = r.AlphaVar = ParticleValueLimit;
       r.ScaleEnd = r.SpinEnd = -ParticleValueLimit;
       r.Life1 = 1e-6f;
       r.MidPoint = 0.999999f;
     },
     100},
};

// Each instance is named after its Name field.
INSTANTIATE_TEST_SUITE_P(Records, ParticleDegenerate, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<TDegenerate>& info) { return info.param.Name; });

TEST(ParticleDegenerate, ANegativeOrMissingFrameTimeCountsAsZero) {
  TXParticleSystem s(StillRecord(), nullptr);
  s.Start();
  // Neither update moves the clock, emits particles or leaves a remainder.
  s.Update(-1.0f);
  s.Update(std::nanf(""));
  EXPECT_EQ(s.Elapsed, 0.0f);
  EXPECT_EQ(s.Count(), 0);
  EXPECT_EQ(s.EmitRemainder, 0.0f);
}

TEST(ParticleDegenerate, ARecordOfNaNsReadsAsZerosAndNeverEmits) {
  TParticleBlock block;
  block.fill(0xFF);  // every float a NaN, every integer -1
  TXParticleManager manager;
  // Loading the raw block turns NaN floats into 0 but keeps integers as read, giving duration 0
  // and rate -1. The spawned system ends after one update.
  manager.AddTemplate(block, "nan.pss");
  EXPECT_EQ(manager.Templates[0].EmitDuration, 0.0f);
  EXPECT_EQ(manager.Templates[0].EmitRate, -1);
  ASSERT_TRUE(manager.Spawn("nan.pss", {0, 0}));
  manager.UpdateAll(0.01f);
  EXPECT_EQ(manager.Count(), 0);
}

}  // namespace
}  // namespace pd
