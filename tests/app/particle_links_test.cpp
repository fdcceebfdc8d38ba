#include "app/form_fixture.h"
#include "app/random.h"
#include "particles/particle_record.h"

namespace pd::test {
namespace {

class ParticleLinksTest : public FormTest {
 protected:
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
  held.Get()->Name = "dontpaint";
  Tick();
  Canvas().Calls.clear();
  Tick(20);
  EXPECT_GT(shown.Get()->Count(), 0);
  EXPECT_GT(held.Get()->Count(), 0);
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
  Tick();
  Tick(20);
  EXPECT_GT(h.Get()->Count(), 0);
  EXPECT_EQ(Batches(), 0);
}

TEST_F(ParticleLinksTest, LeavingTheLostLifePauseStartsTheEffectAtTheLivesReadOut) {
  Form->EnterState(LifeLostPause);
  Form->LeaveState(LifeLostPause);
  ASSERT_EQ(Manager().Count(), 1);
  EXPECT_EQ(Manager().SystemAt(0)->Name, "life_change.pss");
  EXPECT_EQ(Manager().SystemAt(0)->X, 510.0f);
  EXPECT_EQ(Manager().SystemAt(0)->Y, 570.0f);
}

}  // namespace
}  // namespace pd::test
