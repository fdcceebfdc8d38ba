// Level 1 of the compiled game, moved and painted frame by frame: with the farmer running back
// and forth and firing (shots in the air all the time), and without him. Arg 1 selects the
// farmer; Arg 2 says where the frame is drawn: 0 nowhere (the game's own cost alone), 1 the
// device the game picks (dummy video driver: the CPU canvas; under xvfb-run on a GPU, OpenGL;
// PD_CANVAS=gpu forces the renderer).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_game.h"
#include "app/game_globals.h"
#include "app/screen_states.h"
#include "data/asdb.h"
#include "data/store_loader.h"
#include "level/game_level.h"
#include "level/score_lives.h"
#include "objects/actor.h"
#include "objects/cartridge.h"
#include "platform/recording_canvas.h"
#include "platform/sdl_host.h"

namespace {

using namespace pd;

constexpr float FrameDt = 0.005f;  // 200 frames per second
constexpr int RunFrames = 400;     // 2 s each way

void BM_Level1Frame(benchmark::State& state) {
  const bool withFarmer = state.range(0) != 0;
  const bool render = state.range(1) != 0;
  std::filesystem::path previous;
  if (!bench::EnterGameFolder(previous)) return state.SkipWithError("compile the game data first");
  TNullRenderDevice null;
  null.Recorder.Recording = false;
  TSdlHost host;
  if (render) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    host.PaceToScreen = false;  // as fast as the frames can be drawn
    if (!host.Open() || !host.CreateDevice(true)) return state.SkipWithError("no renderer");
  }
  TRenderDevice& device = render ? *host.Device() : static_cast<TRenderDevice&>(null);
  bench::TBenchGame g(device, 1);
  TSpriteEngine& engine = g.Engine;
  TGameLevel& level = g.Level;
  std::array<uint8_t, 256>& keys = g.Keys;
  if (!level.Actor) return state.SkipWithError("level 1 did not load");
  if (withFarmer) {
    Game.FireInterval = 0.045f;  // shots cross the field in up to 2 s: about 20 in the air
    Game.ShotLife = 100;
    keys[32] = 1;
  } else {
    level.Actor->Kill();
  }
  int frame = 0;
  int64_t shotsSeen = 0, samples = 0;
  for (auto _ : state) {
    if (withFarmer) {
      const bool right = (frame / RunFrames) % 2 == 0;
      keys[39] = right;
      keys[37] = !right;
    }
    g.Frame(device, FrameDt);
    if (++frame % 50 == 0) {
      for (int i = 0; i < engine.Count(); ++i) shotsSeen += dynamic_cast<TCartridge*>(engine.Sprite(i)) != nullptr;
      ++samples;
    }
  }
  state.counters["shots"] = samples ? double(shotsSeen) / double(samples) : 0;
  std::filesystem::current_path(previous);
}
BENCHMARK(BM_Level1Frame)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
