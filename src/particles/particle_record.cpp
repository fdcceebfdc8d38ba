/*
 * Converts between TParticleRecord and its 136-byte little-endian block, one field at a fixed
 * offset each. Decoding first copies the input into a zero-filled block, so short input reads as
 * zeros. Every float goes through GetF32, which makes it finite and limits it to
 * ParticleValueLimit; integers and colours are taken raw. Encoding writes the same offsets into a
 * zeroed block, so the unused bytes 41-43 and 133-135 are always zero.
 */
#include "particles/particle_record.h"

#include <cmath>
#include <cstring>

namespace pd {
namespace {

// Assembles the bytes lowest first, so the value is the same on any host byte order; at must leave
// four bytes inside the block.
uint32_t GetU32(const TParticleBlock& b, size_t at) {
  return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) |
         (uint32_t(b[at + 3]) << 24);
}

int32_t GetI32(const TParticleBlock& b, size_t at) { return int32_t(GetU32(b, at)); }

// Reinterprets the bits through memcpy. NaN and infinities become 0, then 3e7 reads as 1e6 and
// -3e7 as -1e6.
float GetF32(const TParticleBlock& b, size_t at) {
  const uint32_t bits = GetU32(b, at);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  if (!std::isfinite(f)) return 0.0f;
  if (f > ParticleValueLimit) return ParticleValueLimit;
  if (f < -ParticleValueLimit) return -ParticleValueLimit;
  return f;
}

// Lowest byte first, the inverse of GetU32.
void PutU32(TParticleBlock& b, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// Stores the raw bits without limiting them; only decoding clamps.
void PutF32(TParticleBlock& b, size_t at, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  PutU32(b, at, bits);
}

}  // namespace

TParticleRecord DecodeParticleRecord(const uint8_t* data, size_t size) {
  TParticleBlock b{};
  // Copies at most 136 bytes. A 10-byte input leaves bytes 10 onward at 0, so every later field
  // decodes as 0; null data or size 0 gives an all-zero record.
  if (data && size > 0) std::memcpy(b.data(), data, size < b.size() ? size : b.size());
  TParticleRecord r;
  r.FrameFirst = GetI32(b, 0);
  r.FrameLast = GetI32(b, 4);
  r.Reserved = GetI32(b, 8);
  r.BlendMode = GetI32(b, 12);
  r.EmitRate = GetI32(b, 16);
  r.EmitDuration = GetF32(b, 20);
  r.Life1 = GetF32(b, 24);
  r.Life2 = GetF32(b, 28);
  r.Direction = GetF32(b, 32);
  r.Spread = GetF32(b, 36);
  // A one-byte flag; the three bytes after it are skipped.
  r.RelativeDirection = b[40];
  r.Speed1 = GetF32(b, 44);
  r.Speed2 = GetF32(b, 48);
  r.Gravity1 = GetF32(b, 52);
  r.Gravity2 = GetF32(b, 56);
  r.Radial1 = GetF32(b, 60);
  r.Radial2 = GetF32(b, 64);
  r.Tangent1 = GetF32(b, 68);
  r.Tangent2 = GetF32(b, 72);
  r.ScaleStart = GetF32(b, 76);
  r.ScaleMid = GetF32(b, 80);
  r.ScaleEnd = GetF32(b, 84);
  r.ScaleVar = GetF32(b, 88);
  r.SpinStart = GetF32(b, 92);
  r.SpinMid = GetF32(b, 96);
  r.SpinEnd = GetF32(b, 100);
  r.SpinVar = GetF32(b, 104);
  r.ColorStart = GetU32(b, 108);
  r.ColorMid = GetU32(b, 112);
  r.ColorEnd = GetU32(b, 116);
  r.ColorVar = GetF32(b, 120);
  r.AlphaVar = GetF32(b, 124);
  r.MidPoint = GetF32(b, 128);
  r.ReverseDraw = b[132];
  return r;
}

TParticleBlock EncodeParticleRecord(const TParticleRecord& r) {
  TParticleBlock b{};
  PutU32(b, 0, uint32_t(r.FrameFirst));
  PutU32(b, 4, uint32_t(r.FrameLast));
  PutU32(b, 8, uint32_t(r.Reserved));
  PutU32(b, 12, uint32_t(r.BlendMode));
  PutU32(b, 16, uint32_t(r.EmitRate));
  PutF32(b, 20, r.EmitDuration);
  PutF32(b, 24, r.Life1);
  PutF32(b, 28, r.Life2);
  PutF32(b, 32, r.Direction);
  PutF32(b, 36, r.Spread);
  b[40] = r.RelativeDirection;
  PutF32(b, 44, r.Speed1);
  PutF32(b, 48, r.Speed2);
  PutF32(b, 52, r.Gravity1);
  PutF32(b, 56, r.Gravity2);
  PutF32(b, 60, r.Radial1);
  PutF32(b, 64, r.Radial2);
  PutF32(b, 68, r.Tangent1);
  PutF32(b, 72, r.Tangent2);
  PutF32(b, 76, r.ScaleStart);
  PutF32(b, 80, r.ScaleMid);
  PutF32(b, 84, r.ScaleEnd);
  PutF32(b, 88, r.ScaleVar);
  PutF32(b, 92, r.SpinStart);
  PutF32(b, 96, r.SpinMid);
  PutF32(b, 100, r.SpinEnd);
  PutF32(b, 104, r.SpinVar);
  PutU32(b, 108, r.ColorStart);
  PutU32(b, 112, r.ColorMid);
  PutU32(b, 116, r.ColorEnd);
  PutF32(b, 120, r.ColorVar);
  PutF32(b, 124, r.AlphaVar);
  PutF32(b, 128, r.MidPoint);
  b[132] = r.ReverseDraw;
  return b;
}

}  // namespace pd
