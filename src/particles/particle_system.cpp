/*
 * Runs one particle effect. Emit builds a particle from the record with randomised life, position,
 * velocity, forces, scale, spin, frame step and colour. Update ages, moves and recolours the
 * particles, drops the dead and emits new ones while Elapsed is not negative. Each particle runs
 * scale, spin and colour in two linear stages, start to middle and middle to end, and its steps
 * are recomputed in the update where its age passes MidTime. PrevX/PrevY hold the position at the
 * end of the last Update; emission spreads over the segment from there to the current position, so
 * a MoveTo before Update leaves a trail.
 */
#include "particles/particle_system.h"

#include <cmath>

#include "particles/particle_random.h"

namespace pd {
namespace {

// Step that takes a value to a target over a stage; a stage too short to divide by holds.
inline float StageStep(float from, float to, float time) {
  // For example, going from 0 to 10 over 2 s steps 5 per second.
  return time >= TXParticleSystem::MinStageTime ? (to - from) / time : 0.0f;
}

// Channel 0 is the lowest byte; 0x80FF2010 gives 16, 32, 255, 128 for i 0 to 3.
inline float Channel(uint32_t color, int i) { return float((color >> (8 * i)) & 0xFFu); }

// kept: an alpha that runs above 255 becomes 254, not 255.
inline float ClampChannel(float v, int i) {
  if (v > 255.0f) return i == 3 ? 254.0f : 255.0f;
  return v < 0.0f ? 0.0f : v;
}

// The frame drawn: truncated, kept inside int before the image wraps it onto its patterns.
inline int FrameIndex(float frame) {
  constexpr float Limit = 1.0e9f;
  // The negated tests also catch NaN, which lands on the lower limit.
  if (!(frame > -Limit)) return int(-Limit);
  if (!(frame < Limit)) return int(Limit);
  return int(frame);
}

inline TColor PackColor(const float* c) {
  TColor out = 0;
  // Rounds each channel to the nearest integer and puts channel i at bits 8i, the inverse of
  // Channel.
  for (int i = 0; i < 4; ++i) out |= TColor(uint32_t(std::nearbyint(c[i])) & 0xFFu) << (8 * i);
  return out;
}

}  // namespace

// A capacity that is not positive becomes 0. One slot is still allocated so the array is never
// empty, and with Capacity 0 Emit returns at once.
TXParticleSystem::TXParticleSystem(const TParticleRecord& params, const TImage* image, int capacity,
                                   TEmitterPick pick)
    : Image(image),
      Params(params),
      Capacity(capacity > 0 ? capacity : 0),
      Particles(new TParticle[size_t(Capacity > 0 ? Capacity : 1)]),  // left unset: slots are written before use
      Pick(pick) {}

void TXParticleSystem::Start() {
  // Nothing happens without an emitter. A record whose EmitDuration is not above 0 leaves the
  // system not emitting.
  if (!Emitters.empty()) Elapsed = Params.EmitDuration > 0 ? 0.0f : -1.0f;
}

void TXParticleSystem::Stop(bool clear) {
  // -1 marks not emitting. Existing particles live on unless clear is set.
  Elapsed = -1;
  if (clear) ParticleCount = 0;
}

void TXParticleSystem::MoveTo(float x, float y, bool carry) {
  // Everything shifts by the same delta, so the next Update sees the same emission segment as
  // before, only moved.
  if (carry) {
    const float dx = x - X, dy = y - Y;
    for (int i = 0; i < ParticleCount; ++i) {
      Particles[size_t(i)].X += dx;
      Particles[size_t(i)].Y += dy;
    }
    PrevX += dx;
    PrevY += dy;
  } else if (Emitting()) {
    PrevX = X;
    PrevY = Y;
  } else {
    // A silent system moves without a trail, so a later Start emits only at the new point.
    PrevX = x;
    PrevY = y;
  }
  X = x;
  Y = y;
}

void TXParticleSystem::Emit() {
  if (ParticleCount >= Capacity || Emitters.empty()) return;
  const TParticleRecord& r = Params;
  TParticle p;

  p.Age = 0;
  // Life 2 s with MidPoint 0.25 puts the middle at 0.5 s.
  p.Life = RandRange(r.Life1, r.Life2);
  p.MidTime = p.Life * r.MidPoint;

  // t picks a point on the segment from the previous position to the current one.
  const float t = RandRange(0, 1);
  p.X = PrevX + t * (X - PrevX);
  p.Y = PrevY + t * (Y - PrevY);
  int e = 0;
  if (Pick) {
    // Pick is called whenever it is set, so it draws from its own sequence even with one emitter.
    // A pick out of range falls back to the first emitter.
    e = Pick(int(Emitters.size()));
    if (e < 0 || e >= int(Emitters.size())) e = 0;
  }
  // Adds the emitter's offset plus up to one pixel of jitter each way.
  p.X += float(Emitters[size_t(e)].X) + RandRange(-1, 1);
  p.Y += float(Emitters[size_t(e)].Y) + RandRange(-1, 1);
  // Update uses this offset to follow the birth point as the system moves.
  p.OriginDX = X - p.X;
  p.OriginDY = Y - p.Y;

  // The cone is centred on Direction plus EmitAngle. Direction 0 with Spread 1 gives an angle in
  // [-0.5, 0.5].
  float angle = r.Direction + EmitAngle - r.Spread * 0.5f + RandRange(0, r.Spread);
  // kept: the motion's angle is measured from +X while the emission angle is from straight down.
  if (r.RelativeDirection) angle += std::atan2(PrevY - Y, PrevX - X);
  const float speed = RandRange(r.Speed1, r.Speed2);
  // sin for X and cos for Y make angle 0 point along +Y and pi/2 along +X.
  p.VX = std::sin(angle) * speed;
  p.VY = std::cos(angle) * speed;

  p.Gravity = RandRange(r.Gravity1, r.Gravity2);
  p.Radial = RandRange(r.Radial1, r.Radial2);
  p.Tangential = RandRange(r.Tangent1, r.Tangent2);

  // A life too short to divide by is no particle at all; the draws above still happened, so
  // the random sequence does not depend on it.
  const bool alive = p.Life >= MinStageTime;
  if (!(p.MidTime >= MinStageTime)) p.MidTime = 0;  // the middle is reached at birth

  // With ScaleVar 0 the start scale is exactly ScaleStart; with ScaleVar 1 it lies anywhere
  // between ScaleStart and ScaleMid.
  p.Scale = RandRange(r.ScaleStart, r.ScaleStart + (r.ScaleMid - r.ScaleStart) * r.ScaleVar);
  p.Spin = RandRange(r.SpinStart, r.SpinStart + (r.SpinMid - r.SpinStart) * r.SpinVar);

  // FrameStep covers FrameFirst to FrameLast over the whole life. The difference is taken in
  // double so it cannot overflow int; frames 2 to 10 over 4 s step 2 per second.
  p.Frame = float(r.FrameFirst);
  p.FrameStep = 0;
  if (r.FrameLast >= 0 && r.FrameLast != r.FrameFirst && alive)
    p.FrameStep = float(double(r.FrameLast) - double(r.FrameFirst)) / p.Life;

  // d mixes the three colour channels and e2 mixes the alpha. Each is drawn once per particle, so
  // the three colour channels move toward ColorMid together.
  const float d = RandRange(0, r.ColorVar), e2 = RandRange(0, r.AlphaVar);
  for (int i = 0; i < 4; ++i) {
    const float s = Channel(r.ColorStart, i), m = Channel(r.ColorMid, i);
    p.Color[i] = ClampChannel(s + (m - s) * (i == 3 ? e2 : d), i);
  }

  // The particle is counted as emitted but never stored.
  if (!alive) return;
  // With a middle, the steps reach the middle values at MidTime; without one, the particle heads
  // straight for the end values over its whole life.
  if (p.MidTime > 0) {
    p.ScaleStep = (r.ScaleMid - p.Scale) / p.MidTime;
    p.SpinStep = (r.SpinMid - p.Spin) / p.MidTime;
    for (int i = 0; i < 4; ++i) p.ColorStep[i] = (Channel(r.ColorMid, i) - p.Color[i]) / p.MidTime;
  } else {
    p.ScaleStep = StageStep(p.Scale, r.ScaleEnd, p.Life);
    p.SpinStep = StageStep(p.Spin, r.SpinEnd, p.Life);
    for (int i = 0; i < 4; ++i) p.ColorStep[i] = StageStep(p.Color[i], Channel(r.ColorEnd, i), p.Life);
  }
  Particles[size_t(ParticleCount++)] = p;
}

void TXParticleSystem::Update(float dt) {
  if (!(dt > 0)) dt = 0;  // also NaN
  // Together with the record's limited values, this keeps every product below finite.
  if (dt > ParticleValueLimit) dt = ParticleValueLimit;

  if (Elapsed >= 0) {
    // Emission ends in the update that reaches EmitDuration, before this update's emission runs,
    // so that last step emits nothing.
    Elapsed += dt;
    if (Elapsed >= Params.EmitDuration) Elapsed = -1;
  }

  const TParticleRecord& r = Params;
  const float fdt = ForceScale * dt;
  int out = 0;
  // Dead particles are skipped and the living are copied down to out, keeping their order.
  // Particles emitted later in this call are added after them.
  for (int i = 0; i < ParticleCount; ++i) {
    TParticle& p = Particles[size_t(i)];
    p.Age += dt;
    // Life is at least MinStageTime here, because Emit stores no shorter particle.
    if (p.Age >= p.Life) continue;
    // True only in the update whose step carries Age past MidTime. With MidTime 0 it is never
    // true, because Age - dt is never below 0, and such particles already head for the end values.
    const bool crossed = p.Age - dt < p.MidTime && p.MidTime <= p.Age;

    // The centre is the particle's birth point shifted by however far the system has moved since.
    // Radial acceleration pushes along this direction and tangential acceleration at right angles
    // to it.
    float nx = p.X - (X + p.OriginDX), ny = p.Y - (Y + p.OriginDY);
    const float len = std::sqrt(nx * nx + ny * ny);
    if (len > 0) {  // an overflowing length gives 0, never NaN, as the parts are finite
      const float inv = 1.0f / len;
      nx *= inv;
      ny *= inv;
    }
    p.VX += (nx * p.Radial - ny * p.Tangential) * fdt;
    p.VY += (ny * p.Radial + nx * p.Tangential) * fdt + p.Gravity * fdt;

    // Moves with the velocity that already includes this step's acceleration.
    p.X += p.VX * dt;
    p.Y += p.VY * dt;
    p.Spin += p.SpinStep * dt;
    p.Scale += p.ScaleStep * dt;
    p.Frame += p.FrameStep * dt;

    // The steps are computed from the values after this step's move, over the whole second stage.
    // Life 2 with MidTime 0.5 gives rest 1.5. The colour steps change before the colour update
    // below, so this update's colour already uses the second stage.
    if (crossed) {
      const float rest = p.Life - p.MidTime;
      p.SpinStep = StageStep(p.Spin, r.SpinEnd, rest);
      p.ScaleStep = StageStep(p.Scale, r.ScaleEnd, rest);
      for (int c = 0; c < 4; ++c) p.ColorStep[c] = StageStep(p.Color[c], Channel(r.ColorEnd, c), rest);
    }
    for (int c = 0; c < 4; ++c) p.Color[c] = ClampChannel(p.Color[c] + p.ColorStep[c] * dt, c);

    if (out != i) Particles[size_t(out)] = p;
    ++out;
  }
  ParticleCount = out;

  if (Elapsed >= 0) {
    // Fractional emissions carry over. Rate 30 at dt 0.05 gives 1.5, which rounds to 2 and leaves
    // -0.5; the next 1.5 - 0.5 = 1.0 then emits 1.
    const float n = float(r.EmitRate) * dt + EmitRemainder;
    const float k = std::nearbyint(n);  // ties to even
    EmitRemainder = n - k;
    const int room = Capacity - ParticleCount;
    // A negative rate rounds to k <= 0 and emits nothing. The count is also capped at the free
    // room.
    const int count = k <= 0 ? 0 : (k < float(room) ? int(k) : room);
    for (int left = count; left > 0 && ParticleCount < Capacity; --left) Emit();
  }

  // Set after emission, so the next update's spawn segment starts at this position.
  PrevX = X;
  PrevY = Y;
}

void TXParticleSystem::Draw(TCanvas& canvas, float ox, float oy) {
  if (ParticleCount == 0 || !Image) return;
  // Batch only grows, so steady frames allocate nothing.
  if (Batch.size() < size_t(ParticleCount)) Batch.resize(size_t(ParticleCount));
  const float w = float(Image->PatternWidth), h = float(Image->PatternHeight);
  const float hw = w * 0.5f, hh = h * 0.5f;
  int n = 0;
  for (int j = 0; j < ParticleCount; ++j) {
    // With ReverseDraw set, the newest particles (at the end of the array) are drawn first.
    const TParticle& p = Particles[size_t(Params.ReverseDraw ? ParticleCount - 1 - j : j)];
    const float cx = p.X + ox, cy = p.Y + oy;
    // Culls with half the unscaled pattern size around the centre; scale and spin are not taken
    // into account.
    if (cx + hw < 0 || cy + hh < 0 || cx - hw > DeviceWidth || cy - hh > DeviceHeight) continue;
    TBatchQuad& q = Batch[size_t(n++)];
    q.Pattern = FrameIndex(p.Frame);
    q.Corners = RotatedQuad(cx, cy, w, h, p.Spin, p.Scale);
    q.Color = PackColor(p.Color);
  }
  // Every quad that survives goes in one call, with the record's blend code.
  if (n > 0) canvas.DrawBatch(*Image, Batch.data(), n, uint32_t(Params.BlendMode));
}

}  // namespace pd
