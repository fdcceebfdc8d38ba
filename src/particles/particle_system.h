#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "particles/particle_record.h"
#include "particles/x_object.h"
#include "platform/canvas.h"
#include "platform/image.h"

namespace pd {

// Every gravity, radial and tangential value of a record is multiplied by this.
constexpr float ForceScale = 10.0f;

// One particle. Colour channels are in the byte order of the stored colour: 0 is the lowest
// byte (blue), 3 the alpha.
struct TParticle {
  float Frame, FrameStep;
  float X, Y;
  float OriginDX, OriginDY;  // system position minus particle position at birth
  float VX, VY;
  float Gravity, Radial, Tangential;
  float Spin, SpinStep;
  float Scale, ScaleStep;
  float Color[4], ColorStep[4];
  float Age, MidTime, Life;
};

struct TEmitterPoint {
  int X = 0, Y = 0;
};

// Chooses one of n emitters: the game passes its own Random so that emission draws from the
// game's sequence as it always did; without one the first emitter is taken.
using TEmitterPick = int (*)(int n);

// A live particle effect made from one record. It emits along the path its position took
// since the previous update, moves its particles under gravity, radial and tangential
// acceleration, runs scale, spin and colour from start through middle to end values, and
// draws them in one batch. The manager owns it; holders reach it through a TParticleHandle.
//
// Degenerate records never divide by zero or spread NaNs: a particle whose life is not
// above MinStageTime is not emitted (the emission still counts); a middle point closer than
// MinStageTime to birth makes the particle start its second stage at once; a second stage
// shorter than MinStageTime holds its values; negative rates emit nothing; a negative or
// non-finite dt counts as 0.
class TXParticleSystem : public TXObject {
 public:
  static constexpr int DefaultCapacity = 5000;
  static constexpr float MinStageTime = 1.0e-6f;
  // The device the particles are culled against.
  static constexpr float DeviceWidth = 800, DeviceHeight = 600;

  TXParticleSystem(const TParticleRecord& params, const TImage* image, int capacity = DefaultCapacity,
                   TEmitterPick pick = nullptr);
  TXParticleSystem(const TXParticleSystem&) = delete;
  TXParticleSystem& operator=(const TXParticleSystem&) = delete;

  const TImage* Image;
  TParticleRecord Params;
  const int Capacity;
  std::vector<TEmitterPoint> Emitters{TEmitterPoint{}};
  float Elapsed = -1;  // seconds since emission started; -1 when not emitting
  float EmitRemainder = 0;
  float PrevX = 0, PrevY = 0;  // position at the end of the previous update
  float EmitAngle = 0;         // added to the record's direction

  bool Emitting() const { return Elapsed >= 0; }
  int Count() const { return ParticleCount; }
  const TParticle& Particle(int i) const { return Particles[size_t(i)]; }

  void Start();
  // No more emission; with clear, every particle vanishes at once.
  void Stop(bool clear);
  // With carry the particles and the previous position move along with the system; without,
  // an emitting system spreads its next particles over the move.
  void MoveTo(float x, float y, bool carry);
  void Emit();
  void Update(float dt);
  // One batch call on the canvas; particles off the device are left out.
  void Draw(TCanvas& canvas, float ox, float oy);

 private:
  std::unique_ptr<TParticle[]> Particles;
  int ParticleCount = 0;
  TEmitterPick Pick;
  std::vector<TBatchQuad> Batch;  // grows to the largest count drawn, then stays
};

}  // namespace pd
