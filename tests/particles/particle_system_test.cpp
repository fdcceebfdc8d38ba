#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "particles/particle_random.h"
#include "particles/particle_system.h"
#include "particle_test_util.h"

namespace pd {
namespace {

using test::StillRecord;

TEST(ParticleSystem, RateTenAtTwentiethsEmitsEverySecondUpdateAndCarriesTheRest) {
  ParticleSeed = 0;
  TXParticleSystem s(StillRecord(), nullptr);
  s.Start();
  std::vector<int> counts;
  for (int i = 0; i < 6; ++i) {
    s.Update(0.05f);
    counts.push_back(s.Count());
  }
  // 0.5 rounds to even (0) and is carried; the next update makes 1.0.
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 1, 2, 2, 3}));
  for (int i = 6; i < 200; ++i) s.Update(0.05f);
  EXPECT_EQ(s.Count(), 100);  // ten seconds, ten a second, none lost
  EXPECT_LE(std::fabs(s.EmitRemainder), 0.5f);
}

TEST(ParticleSystem, AnUnevenRateLosesNothingOverTime) {
  TParticleRecord r = StillRecord();
  r.EmitRate = 7;
  r.Life1 = r.Life2 = 1000;
  TXParticleSystem s(r, nullptr);
  s.Start();
  for (int i = 0; i < 300; ++i) s.Update(0.013f);  // 3.9 s
  EXPECT_NEAR(s.Count(), 27.3, 0.51);
}

TEST(ParticleSystem, FramesRunFromFirstToLastEvenlyOverTheLife) {
  TParticleRecord r = StillRecord();
  r.FrameFirst = 0;
  r.FrameLast = 7;
  r.Life1 = r.Life2 = 1.0f;
  TXParticleSystem s(r, nullptr);
  s.Emit();
  ASSERT_EQ(s.Count(), 1);
  std::vector<int> shown(8, 0);
  for (int i = 0; i < 1100 && s.Count() == 1; ++i) {
    EXPECT_NEAR(s.Particle(0).Frame, 7.0f * s.Particle(0).Age, 1e-3f);
    ++shown[size_t(std::clamp(int(s.Particle(0).Frame), 0, 7))];
    s.Update(0.001f);
  }
  EXPECT_EQ(s.Count(), 0);
  // The frame reaches 7 at the moment of death: frames 0..6 share the life equally.
  for (int f = 0; f < 7; ++f) EXPECT_NEAR(shown[size_t(f)], 1000 / 7.0, 2.0) << f;
  EXPECT_LE(shown[7], 1);
}

TEST(ParticleSystem, AJumpSpreadsTheNewParticlesAlongThePath) {
  ParticleSeed = 0;
  TParticleRecord r = StillRecord();
  r.EmitRate = 1000;
  TXParticleSystem s(r, nullptr);
  s.MoveTo(0, 300, false);
  s.Start();
  s.Update(0.1f);
  const int before = s.Count();
  s.X = 1000;  // a holder puts the system somewhere else between two updates
  s.Update(0.1f);
  ASSERT_EQ(s.Count() - before, 100);
  std::vector<int> bins(10, 0);
  for (int i = before; i < s.Count(); ++i) {
    const float x = s.Particle(i).X;
    ASSERT_GE(x, -1.0f);
    ASSERT_LE(x, 1001.0f);
    ++bins[size_t(std::clamp(int(x / 100), 0, 9))];
  }
  for (int b : bins) EXPECT_GE(b, 3);
  EXPECT_EQ(s.PrevX, 1000.0f);
}

TEST(ParticleSystem, MoveToCarriesParticlesOrSpreadsTheNextOnes) {
  TXParticleSystem s(StillRecord(), nullptr);
  s.MoveTo(50, 60, false);
  EXPECT_EQ(s.PrevX, 50.0f);  // not emitting: no path to spread over
  s.Start();
  s.Emit();
  const float x0 = s.Particle(0).X, y0 = s.Particle(0).Y;
  s.MoveTo(150, 10, true);
  EXPECT_FLOAT_EQ(s.Particle(0).X, x0 + 100);
  EXPECT_FLOAT_EQ(s.Particle(0).Y, y0 - 50);
  EXPECT_EQ(s.PrevX, 150.0f);
  s.MoveTo(300, 10, false);
  EXPECT_EQ(s.PrevX, 150.0f);  // emitting: the next particles cover 150..300
  EXPECT_EQ(s.X, 300.0f);
}

TEST(ParticleSystem, StopEndsEmissionAndMayClear) {
  TXParticleSystem s(StillRecord(), nullptr);
  s.Start();
  for (int i = 0; i < 10; ++i) s.Update(0.1f);
  ASSERT_GT(s.Count(), 0);
  s.Stop(false);
  EXPECT_FALSE(s.Emitting());
  const int kept = s.Count();
  s.Update(0.1f);
  EXPECT_EQ(s.Count(), kept);
  s.Stop(true);
  EXPECT_EQ(s.Count(), 0);
}

TEST(ParticleSystem, EmissionEndsAfterTheDuration) {
  TParticleRecord r = StillRecord();
  r.EmitDuration = 0.25f;
  TXParticleSystem s(r, nullptr);
  s.Start();
  int updates = 0;
  while (s.Emitting() && updates < 100) {
    s.Update(0.1f);
    ++updates;
  }
  EXPECT_EQ(updates, 3);
  r.EmitDuration = 0;
  TXParticleSystem never(r, nullptr);
  never.Start();
  EXPECT_FALSE(never.Emitting());
}

// Born still around the system, a particle is pushed away from it by a positive radial force
// and sent round it clockwise on the screen (Y grows downward) by a positive tangential one.
TEST(ParticleSystem, RadialForcesPushOutwardAndTangentialOnesTurnClockwise) {
  struct TCase {
    int X, Y;               // where it is born, from the system
    float Radial, Tangent;  // the record's forces
    float VX, VY;           // the direction it then moves in
  };
  const TCase cases[] = {
      {20, 0, 5, 0, 1, 0},   {0, 20, 5, 0, 0, 1},   {-20, 0, 5, 0, -1, 0}, {0, -20, 5, 0, 0, -1},
      {20, 0, 0, 5, 0, 1},   {0, 20, 0, 5, -1, 0},  {-20, 0, 0, 5, 0, -1}, {0, -20, 0, 5, 1, 0},
      {20, 0, -5, 0, -1, 0}, {20, 0, 0, -5, 0, -1},
  };
  ParticleSeed = 0;
  for (const TCase& c : cases) {
    TParticleRecord r = StillRecord();
    r.Radial1 = r.Radial2 = c.Radial;
    r.Tangent1 = r.Tangent2 = c.Tangent;
    TXParticleSystem s(r, nullptr);
    s.MoveTo(400, 300, false);
    s.Emitters = {TEmitterPoint{c.X, c.Y}};
    s.Emit();
    s.Update(0.01f);
    ASSERT_EQ(s.Count(), 1);
    const TParticle& p = s.Particle(0);
    const float speed = std::hypot(p.VX, p.VY);
    ASSERT_GT(speed, 0.0f);
    // Born within a pixel of the emitter: the direction is off by a few degrees at most.
    EXPECT_GT((p.VX * c.VX + p.VY * c.VY) / speed, 0.99f)
        << "born at " << c.X << "," << c.Y << " radial " << c.Radial << " tangential " << c.Tangent << ": moves "
        << p.VX << "," << p.VY;
  }
}

TEST(ParticleSystem, ScaleSpinAndColourRunThroughTheMiddleToTheEnd) {
  TParticleRecord r = StillRecord();
  r.Life1 = r.Life2 = 1.0f;
  r.MidPoint = 0.25f;
  r.ScaleStart = 1; r.ScaleMid = 3; r.ScaleEnd = 0;
  r.SpinStart = 0; r.SpinMid = 1; r.SpinEnd = 4;
  r.ColorStart = 0x00000000u; r.ColorMid = 0xFFFF8040u; r.ColorEnd = 0x000000FFu;
  TXParticleSystem s(r, nullptr);
  s.Emit();
  constexpr float dt = 1.0f / 64;  // the middle falls exactly on update 16
  for (int i = 0; i < 8; ++i) s.Update(dt);
  const TParticle& p = s.Particle(0);
  EXPECT_FLOAT_EQ(p.Scale, 2);
  EXPECT_FLOAT_EQ(p.Spin, 0.5f);
  EXPECT_FLOAT_EQ(p.Color[3], 127.5f);  // alpha
  EXPECT_FLOAT_EQ(p.Color[1], 64);      // green
  for (int i = 8; i < 48; ++i) s.Update(dt);
  EXPECT_NEAR(p.Scale, 1, 1e-4);
  EXPECT_NEAR(p.Spin, 3, 1e-4);
  // The colour turns toward the end colour already in the update that passes the middle.
  EXPECT_NEAR(p.Color[3], 255 * 15 / 16.0 * (1 - 33 / 48.0), 1e-3);
  EXPECT_NEAR(p.Color[0], 60 + 195 * 33 / 48.0, 1e-3);
}

TEST(ParticleSystem, ColoursAreClampedAndAnAlphaAboveFullBecomes254) {
  ParticleSeed = 0;
  TParticleRecord r = StillRecord();
  r.ColorStart = 0x00000000u;
  r.ColorMid = r.ColorEnd = 0xFFFFFFFFu;
  r.ColorVar = r.AlphaVar = 1000;  // mixes far past the middle colour
  TXParticleSystem s(r, nullptr);
  for (int i = 0; i < 40; ++i) s.Emit();
  int above = 0;
  for (int i = 0; i < s.Count(); ++i) {
    const TParticle& p = s.Particle(i);
    for (int c = 0; c < 3; ++c) EXPECT_LE(p.Color[c], 255.0f);
    EXPECT_NE(p.Color[3], 255.0f);
    above += p.Color[3] == 254.0f;
  }
  EXPECT_GT(above, 30);
}

TEST(ParticleSystem, DrawsOneBatchWithTheRecordsBlendInOrderAndCullsOffDevice) {
  TImage sheet = test::SheetImage();
  TParticleRecord r = StillRecord();
  r.BlendMode = int32_t(fxAdd);
  r.FrameFirst = 3;
  r.ScaleStart = r.ScaleMid = r.ScaleEnd = 2;
  r.SpinStart = r.SpinMid = r.SpinEnd = std::numbers::pi_v<float> / 2;
  r.ColorStart = r.ColorMid = r.ColorEnd = 0x80FF4020u;
  TXParticleSystem s(r, &sheet);
  const float spots[][2] = {{100, 100}, {-100, 300}, {300, 300}, {400, 700}, {790, 10}};
  for (auto& at : spots) {
    s.X = s.PrevX = at[0];
    s.Y = s.PrevY = at[1];
    s.Emit();
  }
  test::TBatchCanvas canvas;
  s.Draw(canvas, 0, 0);
  ASSERT_EQ(canvas.Batches.size(), 1u);
  const auto& batch = canvas.Batches[0];
  EXPECT_EQ(batch.Fx, fxAdd);
  EXPECT_EQ(batch.Image, "particles");
  ASSERT_EQ(batch.Quads.size(), 3u);  // (-100, 300) and (400, 700) lie off the device
  EXPECT_NEAR(test::Centre(batch.Quads[0].Corners).X, 100, 1.01);
  EXPECT_NEAR(test::Centre(batch.Quads[1].Corners).X, 300, 1.01);
  EXPECT_NEAR(test::Centre(batch.Quads[2].Corners).X, 790, 1.01);
  const TBatchQuad& q = batch.Quads[0];
  EXPECT_EQ(q.Pattern, 3);
  EXPECT_EQ(q.Color, 0x80FF4020u);
  // A quarter turn: the first corner lies to the right of the centre; scale 2 doubles 16.
  EXPECT_NEAR(q.Corners.P[0].X - test::Centre(q.Corners).X, 32, 1e-3);
  EXPECT_NEAR(q.Corners.P[0].Y - test::Centre(q.Corners).Y, -32, 1e-3);

  s.Params.ReverseDraw = 1;
  s.Draw(canvas, 10, -5);  // drawn with an offset, newest first
  const auto& reversed = canvas.Batches[1];
  ASSERT_EQ(reversed.Quads.size(), 3u);
  EXPECT_NEAR(test::Centre(reversed.Quads[0].Corners).X, 800, 1.01);
  EXPECT_NEAR(test::Centre(reversed.Quads[2].Corners).Y, 95, 1.01);

  s.Stop(true);
  s.Draw(canvas, 0, 0);
  EXPECT_EQ(canvas.Batches.size(), 2u);
}

TEST(ParticleSystem, SameSeedSamePattern) {
  TParticleRecord r = StillRecord();
  r.Speed1 = 20; r.Speed2 = 80; r.Spread = 6; r.Gravity1 = 3; r.Radial1 = -2; r.Tangent2 = 4;
  auto run = [&] {
    ParticleSeed = 0;
    TXParticleSystem s(r, nullptr);
    s.MoveTo(400, 300, false);
    s.Start();
    for (int i = 0; i < 50; ++i) s.Update(0.02f);
    std::vector<float> xy;
    for (int i = 0; i < s.Count(); ++i) xy.insert(xy.end(), {s.Particle(i).X, s.Particle(i).Y});
    return xy;
  };
  const auto a = run();
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, run());
}

TEST(ParticleSystem, TheEmitterIsPickedWithTheGivenRandom) {
  static int asked = 0;
  asked = 0;
  TXParticleSystem s(StillRecord(), nullptr, 100, [](int n) {
    asked += n;
    return 5;  // out of range: the first emitter
  });
  s.Emit();
  s.Emit();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(s.Count(), 2);
}

}  // namespace
}  // namespace pd
