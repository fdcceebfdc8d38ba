// A particle record from outside (the first 136 bytes, short input zero-filled) run through
// spawn, update, move, stop and draw for a few seconds of play, steered by the rest of the
// input. Any non-finite particle or drawn corner, or a run that does not end, is a failure.
//
// The run is bounded in what costs time, so that the fuzzer runs thousands of inputs a second
// instead of a few: its systems are made as the manager makes them but with room for 256
// particles, not 5000 (under the sanitizer every such array is mapped and unmapped afresh, and
// a record that ends at once had a new system started nearly every frame); at most three
// systems are started; and the run ends once it has emitted and moved a thousand
// particles (most mutated records emit at the full rate). Every path stays in reach: a single
// frame still fills a system. The manager's own handling of systems is for its tests.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "particles/particle_system.h"
#include "platform/recording_canvas.h"

namespace {

constexpr int Steps = 200;            // at most 200 frames...
constexpr float MaxSeconds = 4.0f;    // ...or four seconds of play
constexpr int Capacity = 256;         // particles a system has room for
constexpr int ParticleBudget = 1000;  // particles a run may emit and update before it stops
constexpr int MaxSpawns = 2;          // systems a run may start besides the first
constexpr size_t MaxAlive = 3;        // systems alive at once
constexpr float FrameTimes[] = {0.0f, 0.005f, 0.005f, 0.01f, 0.016f, 0.033f, 0.05f, 0.1f};

void Check(bool ok) {
  if (!ok) std::abort();
}

class TCheckingCanvas : public pd::TRecordingCanvas {
 public:
  void DrawBatch(const pd::TImage&, const pd::TBatchQuad* quads, int count, uint32_t) override {
    for (int i = 0; i < count; ++i)
      for (const pd::TPoint2& p : quads[i].Corners.P) Check(std::isfinite(p.X) && std::isfinite(p.Y));
  }
};

bool Finite(const pd::TParticle& p) {
  const float* f = &p.Frame;
  for (size_t i = 0; i < sizeof(pd::TParticle) / sizeof(float); ++i)
    if (!std::isfinite(f[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t head = size < pd::ParticleRecordSize ? size : pd::ParticleRecordSize;
  pd::TParticleBlock block{};
  for (size_t i = 0; i < head; ++i) block[i] = data[i];
  const uint8_t* script = data + head;
  const size_t scriptSize = size - head;
  size_t at = 0;
  auto next = [&]() -> uint8_t { return scriptSize ? script[at++ % scriptSize] : 0; };

  pd::TImage sheet;
  sheet.Name = "particles";
  sheet.PatternWidth = sheet.PatternHeight = 32;
  sheet.PatternCount = 8;
  sheet.Columns = 4;
  sheet.TextureWidth = 128;
  sheet.TextureHeight = 64;
  sheet.Texture = 1;

  const pd::TParticleRecord record = pd::DecodeParticleRecord(block);
  std::vector<std::unique_ptr<pd::TXParticleSystem>> systems;
  auto spawn = [&](float x, float y) {
    auto& system = systems.emplace_back(std::make_unique<pd::TXParticleSystem>(record, &sheet, Capacity));
    system->Name = "fuzz.pss";
    system->MoveTo(x, y, false);
    system->Start();
    return system.get();
  };
  pd::TXParticleSystem* held = spawn(float(next()) * 3, float(next()) * 2);
  TCheckingCanvas canvas;

  float seconds = 0;
  int moved = 0, spawns = 0;
  for (int step = 0; step < Steps && seconds < MaxSeconds && moved < ParticleBudget; ++step) {
    const uint8_t op = next();
    const float dt = FrameTimes[op & 7];
    switch (op >> 5) {
      case 0:
        if (systems.size() < MaxAlive && spawns < MaxSpawns) {
          ++spawns;
          const float x = float(next()) * 3;
          spawn(x, float(next()) * 2);
        }
        break;
      case 1:
        if (held) {
          held->X = float(next()) * 4 - 100;  // a holder drags its effect about
          held->Y = float(next()) * 3 - 100;
        }
        break;
      case 2:
        if (held) {
          const float x = float(next());
          held->MoveTo(x, float(next()), (op & 8) != 0);
        }
        break;
      case 3:
        if (held) held->Stop((op & 8) != 0);
        break;
      case 4:
        if (held) held->Name = "dontpaint";
        break;
      default:
        break;
    }
    // What this frame may emit counts as well: particles that die at birth cost their emission.
    const float emits = std::clamp(float(record.EmitRate) * dt, 0.0f, float(Capacity));
    moved += int(systems.size()) * int(emits);
    // As the manager does: a system that neither emits nor has particles left goes.
    for (size_t i = 0; i < systems.size();) {
      systems[i]->Update(dt);
      if (systems[i]->Emitting() || systems[i]->Count() > 0) {
        ++i;
        continue;
      }
      if (systems[i].get() == held) held = nullptr;
      systems.erase(systems.begin() + ptrdiff_t(i));
    }
    seconds += dt;
    for (const auto& s : systems) {
      Check(s->Count() >= 0 && s->Count() <= s->Capacity);
      Check(std::isfinite(s->EmitRemainder) && std::isfinite(s->Elapsed));
      for (int k = 0; k < s->Count(); ++k) Check(Finite(s->Particle(k)));
      moved += s->Count();
      s->Draw(canvas, float(op & 3), 0);
    }
  }
  return 0;
}
