#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace pd {

// The parameters of one particle effect, as stored in a ".pss" record: 136 bytes,
// little-endian. Offsets are those of the stored block.
struct TParticleRecord {
  int32_t FrameFirst = 0;    // 0: pattern at birth
  int32_t FrameLast = 0;     // 4: pattern at death; negative or equal to FrameFirst: fixed
  int32_t Reserved = 0;      // 8: never read by the game, kept for a faithful round trip
  int32_t BlendMode = 0;     // 12: blend code handed to the canvas
  int32_t EmitRate = 0;      // 16: particles per second
  float EmitDuration = 0;    // 20: seconds of emission; not above 0: never emits
  float Life1 = 0;           // 24: particle life bounds, seconds
  float Life2 = 0;           // 28
  float Direction = 0;       // 32: radians, 0 down, pi/2 right, pi up
  float Spread = 0;          // 36: width of the emission cone, radians
  uint8_t RelativeDirection = 0;  // 40: direction measured from the system's motion
  float Speed1 = 0;          // 44: start speed bounds, px/s
  float Speed2 = 0;          // 48
  float Gravity1 = 0;        // 52: accelerations, scaled by ForceScale when applied
  float Gravity2 = 0;        // 56
  float Radial1 = 0;         // 60
  float Radial2 = 0;         // 64
  float Tangent1 = 0;        // 68
  float Tangent2 = 0;        // 72
  float ScaleStart = 0;      // 76
  float ScaleMid = 0;        // 80
  float ScaleEnd = 0;        // 84
  float ScaleVar = 0;        // 88: start scale random in [Start, Start + (Mid - Start) * Var]
  float SpinStart = 0;       // 92: radians
  float SpinMid = 0;         // 96
  float SpinEnd = 0;         // 100
  float SpinVar = 0;         // 104
  uint32_t ColorStart = 0;   // 108: ARGB, alpha in the top byte
  uint32_t ColorMid = 0;     // 112
  uint32_t ColorEnd = 0;     // 116
  float ColorVar = 0;        // 120: start colour mixed toward ColorMid by up to this fraction
  float AlphaVar = 0;        // 124: start alpha mixed toward ColorMid's alpha likewise
  float MidPoint = 0;        // 128: middle point as a fraction of each particle's life
  uint8_t ReverseDraw = 0;   // 132: draw newest first

  bool operator==(const TParticleRecord&) const = default;
};

constexpr size_t ParticleRecordSize = 136;
using TParticleBlock = std::array<uint8_t, ParticleRecordSize>;

// Every number a record carries is limited to this magnitude, and a number that is not
// finite reads as 0: no effect needs more, and within these bounds a particle's motion stays
// finite for far longer than any game runs.
constexpr float ParticleValueLimit = 1.0e6f;

// Reads a record from the first bytes of a block: a shorter block is taken as zero-filled,
// bytes beyond 136 are ignored. Floats are made finite and limited as above; the integers
// are taken as stored (the system guards what it computes from them).
TParticleRecord DecodeParticleRecord(const uint8_t* data, size_t size);
inline TParticleRecord DecodeParticleRecord(const TParticleBlock& block) {
  return DecodeParticleRecord(block.data(), block.size());
}
// The stored form; padding bytes are zero.
TParticleBlock EncodeParticleRecord(const TParticleRecord& record);

}  // namespace pd
