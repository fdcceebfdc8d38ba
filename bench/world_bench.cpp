// The world's per-frame cost: a level of tiles with walkers on it, moved and painted.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_tiles.h"
#include "objects/tile.h"
#include "objects/walking.h"
#include "platform/image_store.h"
#include "platform/recording_canvas.h"

namespace {

using namespace pd;

constexpr float FrameDt = 0.005f;  // 200 frames per second

// A monster-like walker: patrols left and right, turning at the field's edges.
class TBenchWalker : public TWalking {
 public:
  explicit TBenchWalker(TSpriteEngine& engine) : TWalking(engine) {
    BoxRight = 40;
    BoxBottom = 48;
    FootLeft = 18;
    FootRight = 22;
    CanCollide = true;
    CollideMode = cmRectangle;
    Gravity = WalkerGravity;
    JumpImpulse = JumpImpulseNormal;
    FallLimit = 280;
    SetImageName("e2_go");
  }
  float Speed = 90;
  void Advance(float dt) override {
    SnapshotBox();
    if ((Speed > 0 && X > 740) || (Speed < 0 && X < 20)) Speed = -Speed;
    SetX(X + Speed * dt);
    TWalking::Advance(dt);
  }
};

struct TBenchWorld {
  TNullRenderDevice Device;
  TImageStore Images{&Device};
  std::unique_ptr<TSpriteEngine> Engine;
  std::vector<TBenchWalker*> Walkers;

  TBenchWorld(int tiles, int walkers) {
    Device.Recorder.Recording = false;
    auto add = [&](const char* name, int w, int h) {
      TImage image;
      image.Name = name;
      image.PatternWidth = w;
      image.PatternHeight = h;
      image.PatternCount = 1;
      image.Texture = 1;
      Images.Add(image);
    };
    add("block_grass", 32, 32);
    add("plank32", 32, 16);
    add("e2_go", 40, 48);
    Engine = std::make_unique<TSpriteEngine>(&Device.Recorder, &Images);
    // A floor of 25 blocks, then platforms of planks stacked in rows above it.
    bench::AddBenchTiles(*Engine, tiles);
    for (int i = 0; i < walkers; ++i) {
      TBenchWalker& w = Engine->Create<TBenchWalker>();
      w.SetX(float(20 + (i * 97) % 700));
      w.SetY(float(100 + (i * 53) % 300));
      w.SetZ(10);
      w.SetJumpPhase(Falling);
      if (i % 2) w.Speed = -w.Speed;
      Walkers.push_back(&w);
    }
    for (int i = 0; i < 400; ++i) Engine->MoveAll(FrameDt);  // let everyone land
  }
};

// One frame of play: MoveAll then PaintAll, for a level with 200 tiles and N walkers.
void BM_WorldFrame(benchmark::State& state) {
  TBenchWorld world(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    world.Engine->PurgeKilled();
    world.Engine->MoveAll(FrameDt);
    world.Engine->PaintAll();
  }
  state.counters["sprites"] = double(world.Engine->Count());
}
BENCHMARK(BM_WorldFrame)->Args({200, 30})->Args({200, 0})->Unit(benchmark::kMicrosecond);

// ResolveTerrain alone, for one walker, as the level grows.
void BM_ResolveTerrainPerWalker(benchmark::State& state) {
  TBenchWorld world(int(state.range(0)), 30);
  TBenchWalker& walker = *world.Walkers[0];
  for (auto _ : state) {
    walker.SnapshotBox();
    walker.ResolveTerrain();
  }
  state.SetComplexityN(state.range(0) + 30);
}
BENCHMARK(BM_ResolveTerrainPerWalker)
    ->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)
    ->Complexity(benchmark::oN)->Unit(benchmark::kNanosecond);

// Painting alone: the per-sprite image lookup and drawing call.
void BM_PaintAll(benchmark::State& state) {
  TBenchWorld world(200, 30);
  for (auto _ : state) world.Engine->PaintAll();
}
BENCHMARK(BM_PaintAll)->Unit(benchmark::kMicrosecond);

}  // namespace
