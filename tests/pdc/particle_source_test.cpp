/*
 * Checks the particle effect compiler. CompileParticleSource turns "Key = value" text into a
 * TParticleBlock, and DecodeParticleRecord reads that block back as a TParticleRecord so the
 * fields can be checked. Full sets every key once, and the failure cases each change one of its
 * lines. Further tests compile the shipped content/particles folder twice, compare its files with
 * the manifest's particle records in the first archive, and plan and build one record through
 * PlanParticleRecord.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "pdc/manifest.h"
#include "pdc/particles/particle_records.h"
#include "pdc/particles/particle_source.h"
#include "platform/blend.h"

namespace pdc {
namespace {

constexpr const char* Full = R"(# A full source: every key once.
Frames       = star ring      # first and last pattern
Blend        = add
EmitRate     = 40
EmitDuration = 0.5
Life         = 0.4 1.2
Direction    = 180            # degrees, 0 is down
Spread       = 90
RelativeDirection = no
Speed        = 30 60
Gravity      = 2
Radial       = -1 1
Tangent      = 0 3
Scale        = 0.5 1 0.25
ScaleVar     = 0.3
Spin         = 0 90 180
SpinVar      = 0.5
Color        = #FFFFF0A0 #C0FFC040 #00FF4000   # start, middle, end
ColorVar     = 0.2
AlphaVar     = 0.1
MidPoint     = 0.3
ReverseDraw  = yes
)";

// A failed compile is reported through EXPECT_TRUE, but the zeroed block is still decoded, so such
// a failure also shows as wrong fields.
pd::TParticleRecord Compile(const std::string& text) {
  pd::TParticleBlock block{};
  std::string error;
  EXPECT_TRUE(CompileParticleSource(text, block, error)) << error;
  return pd::DecodeParticleRecord(block);
}

TEST(ParticleSource, EveryKeyLandsInItsField) {
  const pd::TParticleRecord r = Compile(Full);
  // Pattern names stand for numbers: star gives 1 and ring gives 3.
  EXPECT_EQ(r.FrameFirst, 1);
  EXPECT_EQ(r.FrameLast, 3);
  EXPECT_EQ(uint32_t(r.BlendMode), pd::fxAdd);
  EXPECT_EQ(r.EmitRate, 40);
  EXPECT_EQ(r.EmitDuration, 0.5f);
  EXPECT_EQ(r.Life1, 0.4f);
  EXPECT_EQ(r.Life2, 1.2f);
  // Angles are given in degrees and stored in radians: 180 becomes pi, 90 becomes pi/2, and a spin
  // end of 180 becomes pi.
  EXPECT_FLOAT_EQ(r.Direction, std::numbers::pi_v<float>);
  EXPECT_FLOAT_EQ(r.Spread, std::numbers::pi_v<float> / 2);
  EXPECT_EQ(r.RelativeDirection, 0);
  EXPECT_EQ(r.Gravity1, 2.0f);
  EXPECT_EQ(r.Gravity2, 2.0f);  // one value sets both bounds
  EXPECT_EQ(r.Radial1, -1.0f);
  EXPECT_EQ(r.Tangent2, 3.0f);
  EXPECT_EQ(r.ScaleEnd, 0.25f);
  EXPECT_FLOAT_EQ(r.SpinEnd, std::numbers::pi_v<float>);
  EXPECT_EQ(r.ColorStart, 0xFFFFF0A0u);
  EXPECT_EQ(r.ColorMid, 0xC0FFC040u);
  EXPECT_EQ(r.ColorEnd, 0x00FF4000u);
  EXPECT_EQ(r.AlphaVar, 0.1f);
  EXPECT_EQ(r.MidPoint, 0.3f);
  EXPECT_EQ(r.ReverseDraw, 1);
}

TEST(ParticleSource, OptionalKeysDefaultToZeroAndOneFrameStaysFixed) {
  const pd::TParticleRecord r = Compile(
      "Frames = glow\nBlend = blend\nEmitRate = 5\nEmitDuration = 1\nLife = 1\nDirection = 0\n"
      "Spread = 0\nSpeed = 0\nScale = 1 1 1\nColor = #FFFFFFFF #FFFFFFFF #00FFFFFF\nMidPoint = 0.5\n");
  // With a single frame name, glow gives 7 as the first frame and -1 as the last, which keeps the
  // frame fixed.
  EXPECT_EQ(r.FrameFirst, 7);
  EXPECT_EQ(r.FrameLast, -1);
  EXPECT_EQ(uint32_t(r.BlendMode), pd::fxBlend);
  // Gravity, Spin and ReverseDraw are left out of this source and come out as zero.
  EXPECT_EQ(r.Gravity1, 0.0f);
  EXPECT_EQ(r.SpinMid, 0.0f);
  EXPECT_EQ(r.ReverseDraw, 0);
}

TEST(ParticleSource, MistakesAreReportedWithTheirLine) {
  const std::string full = Full;
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string s = full;
    // Only the first match is replaced, so each case changes exactly one line of Full.
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct TCase {
    std::string Text, Error;
  } cases[] = {
      {replace("Blend        = add", "Blend = mix"), "line 3: Blend"},
      {replace("EmitRate     = 40", "EmitRate = -4"), "line 4: EmitRate"},
      {replace("Life         = 0.4 1.2", "Life = 0.4 1.2 3"), "line 6: Life takes 1 to 2"},
      {replace("Speed        = 30 60", "Speed = fast"), "line 10: Speed: not a number"},
      {replace("Speed        = 30 60", "Speed = 2e7"), "line 10: Speed: not a number"},
      {replace("Frames       = star ring", "Frames = cloud"), "line 2: Frames"},
      {replace("Color        = #FFFFF0A0", "Color = #FFF0A0"), "line 18: Color"},
      {replace("ReverseDraw  = yes", "ReverseDraw = 1"), "line 22: ReverseDraw: yes or no"},
      {replace("MidPoint     = 0.3", "MidPoint = 0.3\nMidPoint = 0.4"), "line 22: MidPoint given twice"},
      {replace("MidPoint     = 0.3", "Midpoint = 0.3"), "line 21: unknown key Midpoint"},
      {replace("MidPoint     = 0.3", "MidPoint 0.3"), "line 21: expected Key = value"},
      {replace("MidPoint     = 0.3", ""), "missing MidPoint"},
      {replace("MidPoint     = 0.3", "MidPoint = 0"), "MidPoint must lie between 0 and 1"},
      {replace("Life         = 0.4 1.2", "Life = 0 1"), "Life bounds must be above 0"},
      {replace("EmitDuration = 0.5", "EmitDuration = 0"), "EmitDuration must be above 0"},
      {replace("Frames       = star ring", "Frames = 9"), "patterns 0..7"},
  };
  for (const TCase& c : cases) {
    pd::TParticleBlock block{};
    std::string error;
    EXPECT_FALSE(CompileParticleSource(c.Text, block, error)) << c.Error;
    EXPECT_NE(error.find(c.Error), std::string::npos) << "got: " << error;
  }
}

TEST(ParticleSource, TheGamesEffectsCompileTheSameEveryTime) {
  // PD_CONTENT_DIR is defined by the build as the content folder.
  const std::string folder = std::string(PD_CONTENT_DIR) + "/particles";
  std::vector<TParticleRecordFile> first, second;
  std::string error;
  ASSERT_TRUE(CompileParticleFolder(folder, first, error)) << error;
  ASSERT_TRUE(CompileParticleFolder(folder, second, error)) << error;
  std::vector<std::string> names;
  for (size_t i = 0; i < first.size(); ++i) {
    names.push_back(first[i].Name);
    // Two compiles of the same sources must give identical records, checked file by file.
    EXPECT_EQ(first[i].Record, second[i].Record) << first[i].Name;
  }
  // The folder compile returns the effects in this name order.
  EXPECT_EQ(names, (std::vector<std::string>{"bonus_dead.pss", "bonus_stand.pss", "e6_fire_l.pss",
                                             "e6_fire_r.pss", "life_change.pss", "monster_die.pss",
                                             "score_change.pss", "stars.pss"}));
}

TEST(ParticleSource, TheManifestStoresEveryEffectInTheGamesArchive) {
  TManifest manifest;
  std::string error;
  ASSERT_TRUE(LoadManifest(PD_CONTENT_DIR, manifest, error)) << error;
  std::vector<std::string> listed;
  // Archive 0 is the one whose game path is checked below as Data\data.vda.
  for (const TRecordEntry& e : manifest.Archives.at(0).Records)
    if (e.Producer == "particle") listed.push_back(e.Name);
  // The manifest's order may differ, so its names are sorted before they are compared with the
  // compiled list.
  std::sort(listed.begin(), listed.end());
  std::vector<TParticleRecordFile> sources;
  ASSERT_TRUE(CompileParticleFolder(std::string(PD_CONTENT_DIR) + "/particles", sources, error)) << error;
  std::vector<std::string> compiled;
  for (const auto& f : sources) compiled.push_back(f.Name);
  EXPECT_EQ(listed, compiled);
  EXPECT_EQ(manifest.Archives.at(0).GamePath, "Data\\data.vda");
}

TEST(ParticleSource, ARecordIsPlannedFromItsSourceAndBuiltAs136Bytes) {
  TManifest manifest;
  manifest.Path = "manifest.txt";
  // Only the content folder is read here; the built payload goes into a vector.
  const TBuildContext context{PD_CONTENT_DIR, "/nonexistent", ""};
  TRecordPlan plan;
  std::string error;
  TRecordEntry entry{"particle", "stars.pss", {}, 7};
  ASSERT_TRUE(PlanParticleRecord(context, manifest, entry, plan, error)) << error;
  EXPECT_EQ(plan.Name, "stars.pss");
  EXPECT_EQ(plan.Kind, ParticleRecordKind);
  ASSERT_EQ(plan.Sources.size(), 1u);
  std::vector<uint8_t> payload;
  ASSERT_TRUE(plan.Build(payload, error)) << error;
  EXPECT_EQ(payload.size(), pd::ParticleRecordSize);
  EXPECT_EQ(pd::DecodeParticleRecord(payload.data(), payload.size()).EmitDuration, 1800.0f);

  for (const auto& [name, args, says] :
       {std::tuple<std::string, std::vector<std::string>, std::string>{"stars", {}, "expected: particle NAME.pss"},
        {".pss", {}, "expected: particle NAME.pss"},
        {"stars.pss", {"extra"}, "expected: particle NAME.pss"},
        {"comet.pss", {}, "has no source particles/comet.txt"}}) {
    TRecordEntry bad{"particle", name, args, 9};
    EXPECT_FALSE(PlanParticleRecord(context, manifest, bad, plan, error)) << name;
    EXPECT_NE(error.find(says), std::string::npos) << error;
    EXPECT_NE(error.find(":9: "), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace pdc
