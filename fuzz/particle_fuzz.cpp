// A particle record from outside (the first 136 bytes, short input zero-filled) run through
// spawn, update, move, stop and draw for a few seconds of play, steered by the rest of the
// input. Any non-finite particle or drawn corner, or a run that does not end, is a failure.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "particles/particle_manager.h"
#include "platform/recording_canvas.h"

namespace {

constexpr int Steps = 200;          // at most 200 frames...
constexpr float MaxSeconds = 4.0f;  // ...or four seconds of play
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

  pd::TXParticleManager manager;
  manager.Image = &sheet;
  manager.AddTemplate(block, "fuzz.pss");
  pd::TParticleHandle held = manager.Spawn("fuzz.pss", {float(next()) * 3, float(next()) * 2});
  TCheckingCanvas canvas;

  float seconds = 0;
  for (int step = 0; step < Steps && seconds < MaxSeconds; ++step) {
    const uint8_t op = next();
    const float dt = FrameTimes[op & 7];
    switch (op >> 5) {
      case 0:
        if (manager.Count() < 3) manager.Spawn(0, {float(next()) * 3, float(next()) * 2});
        break;
      case 1:
        if (auto* s = held.Get()) {
          s->X = float(next()) * 4 - 100;  // a holder drags its effect about
          s->Y = float(next()) * 3 - 100;
        }
        break;
      case 2:
        if (auto* s = held.Get()) s->MoveTo(float(next()), float(next()), (op & 8) != 0);
        break;
      case 3:
        if (auto* s = held.Get()) s->Stop((op & 8) != 0);
        break;
      case 4:
        if (auto* s = held.Get()) s->Name = "dontpaint";
        break;
      default:
        break;
    }
    manager.UpdateAll(dt);
    seconds += dt;
    for (int i = 0; i < manager.Count(); ++i) {
      pd::TXParticleSystem* s = manager.SystemAt(i);
      Check(s->Count() >= 0 && s->Count() <= s->Capacity);
      Check(std::isfinite(s->EmitRemainder) && std::isfinite(s->Elapsed));
      for (int k = 0; k < s->Count(); ++k) Check(Finite(s->Particle(k)));
      s->Draw(canvas, float(op & 3), 0);
    }
  }
  return 0;
}
