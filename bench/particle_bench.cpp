// Particle throughput: updates of one full system and of a full manager, and the cost of
// building a system's draw batch. Items are particles, so the rates read as particles/s.
#include <benchmark/benchmark.h>

#include <memory>

#include "particles/particle_manager.h"
#include "platform/blend.h"
#include "platform/recording_canvas.h"

namespace {

constexpr float FrameTime = 0.005f;  // a frame at the 200 fps cap

// Particles that live far longer than the run, moving under every force, spread over the
// screen so that none is culled when drawn.
pd::TParticleRecord BusyRecord() {
  pd::TParticleRecord r;
  r.FrameFirst = 0;
  r.FrameLast = 7;
  r.BlendMode = int32_t(pd::fxAdd);
  r.EmitRate = 100;
  r.EmitDuration = 1e5f;
  r.Life1 = 5e4f;
  r.Life2 = 1e5f;
  r.Spread = 6.28f;
  r.Speed1 = 0;
  r.Speed2 = 1;
  r.Gravity1 = 0.001f;
  r.Radial1 = -0.001f;
  r.Tangent2 = 0.001f;
  r.ScaleStart = 0.5f;
  r.ScaleMid = 1;
  r.ScaleEnd = 0.2f;
  r.SpinMid = 3;
  r.ColorStart = 0xFFFFFFFFu;
  r.ColorMid = 0x80FF8000u;
  r.MidPoint = 0.5f;
  return r;
}

pd::TImage Sheet() {
  pd::TImage i;
  i.Name = "particles";
  i.PatternWidth = i.PatternHeight = 32;
  i.PatternCount = 8;
  i.Columns = 4;
  i.TextureWidth = 128;
  i.TextureHeight = 64;
  i.Texture = 1;
  return i;
}

// A system of n particles scattered over the screen, no longer emitting.
std::unique_ptr<pd::TXParticleSystem> Filled(const pd::TImage* image, int n) {
  auto s = std::make_unique<pd::TXParticleSystem>(BusyRecord(), image);
  for (int i = 0; i < n; ++i) {
    s->X = s->PrevX = float(20 + (i * 37) % 760);
    s->Y = s->PrevY = float(20 + (i * 53) % 560);
    s->Emit();
  }
  s->Stop(false);
  return s;
}

void BM_UpdateOneSystem5000(benchmark::State& state) {
  auto s = Filled(nullptr, pd::TXParticleSystem::DefaultCapacity);
  for (auto _ : state) s->Update(FrameTime);
  benchmark::DoNotOptimize(s->Particle(0).X);
  state.SetItemsProcessed(state.iterations() * s->Count());
}
BENCHMARK(BM_UpdateOneSystem5000);

void BM_UpdateManager100x500(benchmark::State& state) {
  pd::TXParticleManager manager;
  manager.AddTemplate(BusyRecord(), "busy.pss");
  for (int i = 0; i < pd::TXParticleManager::MaxSystems; ++i) {
    pd::TXParticleSystem* s = manager.Spawn("busy.pss", {400, 300}).Get();
    for (int k = 0; k < 500; ++k) s->Emit();
    s->Stop(false);
  }
  for (auto _ : state) manager.UpdateAll(FrameTime);
  state.SetItemsProcessed(state.iterations() * pd::TXParticleManager::MaxSystems * 500);
}
BENCHMARK(BM_UpdateManager100x500);

// One emitting system in steady state: particles born and dying every frame.
void BM_UpdateEmittingSteadyState(benchmark::State& state) {
  pd::TParticleRecord r = BusyRecord();
  r.Life1 = 0.8f;
  r.Life2 = 1.2f;
  r.EmitRate = 2000;
  pd::TXParticleSystem s(r, nullptr);
  s.Start();
  for (int i = 0; i < 400; ++i) s.Update(FrameTime);
  int64_t particles = 0;
  for (auto _ : state) {
    s.Update(FrameTime);
    particles += s.Count();
  }
  state.SetItemsProcessed(particles);
}
BENCHMARK(BM_UpdateEmittingSteadyState);

void BM_DrawBatch5000(benchmark::State& state) {
  const pd::TImage sheet = Sheet();
  auto s = Filled(&sheet, pd::TXParticleSystem::DefaultCapacity);
  pd::TRecordingCanvas canvas;
  canvas.Recording = false;  // the batch is built; the canvas only takes it
  for (auto _ : state) s->Draw(canvas, 0, 0);
  state.SetItemsProcessed(state.iterations() * s->Count());
}
BENCHMARK(BM_DrawBatch5000);

void BM_SpawnAndFree(benchmark::State& state) {
  pd::TXParticleManager manager;
  pd::TParticleRecord r = BusyRecord();
  r.EmitDuration = 0;  // freed at its first update
  manager.AddTemplate(r, "dud.pss");
  for (auto _ : state) {
    manager.Spawn("dud.pss", {400, 300});
    manager.UpdateAll(FrameTime);
  }
}
BENCHMARK(BM_SpawnAndFree);

}  // namespace
