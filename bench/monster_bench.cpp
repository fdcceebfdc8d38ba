// The monsters' cost. Level 3 of the compiled game with all five of its monsters out and the
// farmer running back and forth firing: one frame moved and painted (recording canvas off).
// And real monsters (TActionEnemy, patrolling, with the farmer to look at) in a level of N
// tiles: a whole frame, and ResolveTerrain for one of them, from 5 to 60 monsters and 200 to
// 800 tiles.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_game.h"
#include "bench_tiles.h"
#include "app/game_globals.h"
#include "app/screen_states.h"
#include "data/asdb.h"
#include "data/store_loader.h"
#include "level/game_level.h"
#include "level/score_lives.h"
#include "objects/action_enemy.h"
#include "objects/actor.h"
#include "objects/enemy_kinds.h"
#include "objects/monster_links.h"
#include "platform/font_store.h"
#include "platform/image_store.h"
#include "platform/recording_canvas.h"

namespace {

using namespace pd;

constexpr float FrameDt = 0.005f;  // 200 frames per second
constexpr int RunFrames = 400;     // 2 s each way

int CountMonsters(const TSpriteEngine& engine) {
  int n = 0;
  for (int i = 0; i < engine.Count(); ++i)
    if (auto* m = dynamic_cast<TEnemy*>(engine.Sprite(i)); m && m->Visible && !m->Killed) ++n;
  return n;
}

void BM_Level3MonstersFrame(benchmark::State& state) {
  std::filesystem::path previous;
  if (!bench::EnterGameFolder(previous)) return state.SkipWithError("compile the game data first");
  TNullRenderDevice device;
  device.Recorder.Recording = false;
  bench::TBenchGame g(device, 3);
  TSpriteEngine& engine = g.Engine;
  TGameLevel& level = g.Level;
  std::array<uint8_t, 256>& keys = g.Keys;
  if (!level.Actor) return state.SkipWithError("level 3 did not load");
  // All of them out at once, none waiting.
  for (TSprite* s : Game.ReserveMonsters) s->Visible = true;
  Game.ReserveMonsters.clear();
  level.Actor->InvulnTime = 1e9f;  // he runs through them all the time
  keys[32] = 1;
  int frame = 0;
  for (auto _ : state) {
    const bool right = (frame++ / RunFrames) % 2 == 0;
    keys[39] = right;
    keys[37] = !right;
    g.Frame(device, FrameDt);
  }
  state.counters["monsters"] = CountMonsters(engine);
  state.counters["sprites"] = engine.Count();
  std::filesystem::current_path(previous);
}
BENCHMARK(BM_Level3MonstersFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The links a level gives its monsters, with a farmer standing at the left.
class TBenchLinks : public TMonsterLinks {
 public:
  TActor* Farmer = nullptr;
  TActor* Player() const override { return Farmer; }
  void PlaySound(std::string_view) override {}
  void ChangeMonsterCount(int) override {}
  void RaiseLevelComplete() override {}
};

// N tiles (a floor of 25 blocks, then rows of planks) and W monsters of kinds 1 and 2
// patrolling the floor and the planks.
struct TMonsterWorld {
  TNullRenderDevice Device;
  TImageStore Images{&Device};
  std::unique_ptr<TSpriteEngine> Engine;
  TBenchLinks Links;
  std::vector<TActionEnemy*> Monsters;

  TMonsterWorld(int tiles, int monsters) {
    Device.Recorder.Recording = false;
    auto add = [&](const std::string& name, int w, int h, int frames) {
      TImage image;
      image.Name = name;
      image.PatternWidth = w;
      image.PatternHeight = h;
      image.PatternCount = frames;
      image.Texture = 1;
      Images.Add(image);
    };
    add("block_grass", 32, 32, 1);
    add("plank32", 32, 16, 1);
    for (const char* kind : {"e1", "e2"}) {
      add(std::string(kind) + "_go", 44, 48, 8);
      add(std::string(kind) + "_alarm", 44, 48, 8);
      add(std::string(kind) + "_jump", 44, 48, 5);
    }
    Engine = std::make_unique<TSpriteEngine>(&Device.Recorder, &Images);
    ResetGameGlobals();
    Game.ScreenState = Playing;
    Game.MaxActiveMonsters = monsters;
    bench::AddBenchTiles(*Engine, tiles);
    for (int i = 0; i < monsters; ++i) {
      TEnemyInfo e;
      e.X = 40 + (i * 97) % 680;
      e.Y = 100 + (i * 53) % 300;
      e.Z = 10;
      e.Kind = 1 + i % 2;
      e.Step = i % 2 ? 1 : -1;
      e.Points = {{e.X - 60, e.Y}, {e.X + 60, e.Y}};
      auto& m = Engine->Create<TActionEnemy>(&Links);
      m.SetUp(e);
      Monsters.push_back(&m);
    }
    for (int i = 0; i < 400; ++i) Engine->MoveAll(FrameDt);  // let everyone land
  }
};

void BM_MonstersFrame(benchmark::State& state) {
  TMonsterWorld world(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    world.Engine->PurgeKilled();
    world.Engine->MoveAll(FrameDt);
    world.Engine->PaintAll();
  }
  state.counters["per_monster_ns"] =
      benchmark::Counter(double(state.iterations()) * double(state.range(1)), benchmark::Counter::kIsRate |
                                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_MonstersFrame)
    ->ArgsProduct({{200, 400, 800}, {5, 15, 30, 60}})
    ->Unit(benchmark::kMicrosecond);

void BM_MonsterResolveTerrain(benchmark::State& state) {
  TMonsterWorld world(int(state.range(0)), int(state.range(1)));
  TActionEnemy& m = *world.Monsters[0];
  for (auto _ : state) {
    m.SnapshotBox();
    m.ResolveTerrain();
  }
  state.SetComplexityN(state.range(0) + state.range(1));
}
BENCHMARK(BM_MonsterResolveTerrain)
    ->ArgsProduct({{200, 400, 800}, {5, 60}})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kNanosecond);

}  // namespace
