/*
 * Tests how the main form wires up the particle manager. The manager is created on the device
 * canvas with the shared random source and freed when the form goes. Each frame advances every
 * system but draws only those not marked as drawn by their holder, and the logo screen draws none.
 * Leaving the life-lost pause spawns an effect, and start-up loads templates from the first two
 * archives. The fixture registers a 32x32 "particles" image as the manager's picture and one
 * additive template, so tests can spawn "life_change.pss" by name.
 */
#include "app/form_fixture.h"
#include "app/random.h"
#include "particles/particle_record.h"
#include "data/archive_bytes.h"

namespace pd::test {
namespace {

class ParticleLinksTest : public FormTest {
 protected:
  // The template has a nonzero emit rate and duration, so a spawned system holds particles after
  // some frames. Its start, mid and end values are equal, so nothing varies over a particle's
  // life.
  void SetUp() override {
    FormTest::SetUp();
    AddImage("particles", 32, 32);
    Manager().Image = Form->Images.Find("particles");
    TParticleRecord r;
    r.BlendMode = int32_t(fxAdd);
    r.EmitRate = 200;
    r.EmitDuration = 5;
    r.Life1 = r.Life2 = 1;
    r.ScaleStart = r.ScaleMid = r.ScaleEnd = 1;
    r.ColorStart = r.ColorMid = r.ColorEnd = 0xFFFFFFFFu;
    r.MidPoint = 0.5f;
    Manager().AddTemplate(r, "life_change.pss");
  }
  TXParticleManager& Manager() { return *Game.ParticleManager; }
  // Counts the batch draws that use the "particles" image among the recorded canvas calls; the
  // bool comparison adds 0 or 1 per call.
  int Batches() {
    int n = 0;
    for (const auto& c : Canvas().Calls) n += c.Kind == TDrawCall::dcBatch && c.Name == "particles";
    return n;
  }
};

TEST_F(ParticleLinksTest, FormCreateMakesTheManagerOnTheCanvasAndFormDestroyFreesIt) {
  EXPECT_EQ(Manager().Canvas, &Host.Device()->Canvas());
  EXPECT_EQ(Manager().EmitterPick, &pd::Random);
  Form.reset();
  EXPECT_EQ(Game.ParticleManager, nullptr);
}

TEST_F(ParticleLinksTest, FramesAdvanceEverySystemButDrawOnlyThoseNotDrawnByTheirHolder) {
  Game.ScreenState = MainMenu;
  TParticleHandle shown = Manager().Spawn("life_change.pss", {100, 100});
  TParticleHandle held = Manager().Spawn("life_change.pss", {200, 100});
  // The name "dontpaint" marks a system as drawn by its holder: the manager must still advance it
  // but leave it out of its own batch.
  held.Get()->Name = "dontpaint";
  Tick();
  // Drops the first frame's draws so only the later ones are counted.
  Canvas().Calls.clear();
  Tick(20);
  EXPECT_GT(shown.Get()->Count(), 0);
  EXPECT_GT(held.Get()->Count(), 0);
  // A single batch is expected, from the shown system alone; both systems still gained particles
  // above.
  EXPECT_EQ(Batches(), 1);
  for (const auto& c : Canvas().Calls) {
    if (c.Kind == TDrawCall::dcBatch) {
      EXPECT_EQ(c.Fx, fxAdd);
    }
  }
}

TEST_F(ParticleLinksTest, TheLogoAdvancesParticlesWithoutDrawingThem) {
  Game.ScreenState = LogoScreen;
  TParticleHandle h = Manager().Spawn("life_change.pss", {100, 100});
  // The logo state still runs the frames, so particles are created, but no batch may reach the
  // canvas.
  Tick();
  Tick(20);
  EXPECT_GT(h.Get()->Count(), 0);
  EXPECT_EQ(Batches(), 0);
}

TEST_F(ParticleLinksTest, LeavingTheLostLifePauseStartsTheEffectAtTheLivesReadOut) {
  // Entering then leaving the pause must leave exactly one system, at (510, 570), where the lives
  // read-out is.
  Form->EnterState(LifeLostPause);
  Form->LeaveState(LifeLostPause);
  ASSERT_EQ(Manager().Count(), 1);
  EXPECT_EQ(Manager().SystemAt(0)->Name, "life_change.pss");
  EXPECT_EQ(Manager().SystemAt(0)->X, 510.0f);
  EXPECT_EQ(Manager().SystemAt(0)->Y, 570.0f);
}

TEST_F(ParticleLinksTest, StartUpLoadsTheEffectsOfTheFirstTwoArchives) {
  // The form and globals are torn down first, so the archives written below are what the next
  // form's start-up reads.
  Form.reset();
  ResetGameGlobals();
  // Only EmitRate is set, so each loaded template can be told apart by its rate (1 to 4).
  auto block = [](int32_t rate) {
    TParticleRecord r;
    r.EmitRate = rate;
    const TParticleBlock b = EncodeParticleRecord(r);
    return std::vector<uint8_t>(b.begin(), b.end());
  };
  WriteFile(GameDir.File("Data/data.vda"), MakeArchive({{"stars.pss", 0, block(1)}, {"monster_die.pss", 0, block(2)}}));
  WriteFile(GameDir.File("Data/gdata.vda"), MakeArchive({{"bonus_dead.pss", 0, block(3)}}));
  // A third archive; its extra.pss must not appear among the template names.
  WriteFile(GameDir.File("Data/data1.vda"), MakeArchive({{"extra.pss", 0, block(4)}}));
  Form = std::make_unique<TForm1>(Host);
  ASSERT_TRUE(Game.ParticleManager);
  EXPECT_EQ(Manager().TemplateNames, (std::vector<std::string>{"stars.pss", "monster_die.pss", "bonus_dead.pss"}));
  // Index 2 is bonus_dead.pss from gdata.vda, encoded with rate 3, so this checks the record's
  // contents and not only its name.
  EXPECT_EQ(Manager().Templates[2].EmitRate, 3);
}

}  // namespace
}  // namespace pd::test
