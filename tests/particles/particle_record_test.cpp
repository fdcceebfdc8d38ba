/*
 * Tests the fixed byte layout of a particle record: each field at its offset in little-endian
 * order, an exact round trip, zero-fill of short input, extra bytes ignored, and float fields made
 * finite and limited when decoded. The helpers read and write 32-bit little-endian values straight
 * into a block, so expected offsets are checked independently of the codec.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "particles/particle_record.h"

namespace pd {
namespace {

// Builds the value from four bytes, least significant first.
uint32_t U32At(const TParticleBlock& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
// Reinterprets the little-endian bits as a float through memcpy, avoiding type punning through
// pointers.
float F32At(const TParticleBlock& b, size_t at) {
  uint32_t bits = U32At(b, at);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}
void PutF32(TParticleBlock& b, size_t at, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(bits >> (8 * i));
}

// Every field gets a different non-zero value, so a field written at a wrong offset or swapped
// with another changes the result.
TParticleRecord Distinct() {
  TParticleRecord r;
  r.FrameFirst = 1; r.FrameLast = -2; r.Reserved = 3; r.BlendMode = 1284; r.EmitRate = 250;
  r.EmitDuration = 1.5f; r.Life1 = 0.25f; r.Life2 = 0.75f; r.Direction = 3.0f; r.Spread = 0.5f;
  r.RelativeDirection = 1; r.Speed1 = 10; r.Speed2 = 20; r.Gravity1 = -3; r.Gravity2 = 4;
  r.Radial1 = 5; r.Radial2 = 6; r.Tangent1 = 7; r.Tangent2 = 8; r.ScaleStart = 0.1f;
  r.ScaleMid = 0.2f; r.ScaleEnd = 0.3f; r.ScaleVar = 0.4f; r.SpinStart = 1.1f; r.SpinMid = 1.2f;
  r.SpinEnd = 1.3f; r.SpinVar = 1.4f; r.ColorStart = 0xFF102030u; r.ColorMid = 0x80405060u;
  r.ColorEnd = 0x00708090u; r.ColorVar = 0.6f; r.AlphaVar = 0.7f; r.MidPoint = 0.35f; r.ReverseDraw = 1;
  return r;
}

TEST(ParticleRecord, FieldsSitAtTheirOffsets) {
  const TParticleBlock b = EncodeParticleRecord(Distinct());
  EXPECT_EQ(U32At(b, 0), 1u);
  // FrameLast of -2 is stored as its 32-bit two's complement.
  EXPECT_EQ(U32At(b, 4), uint32_t(-2));
  EXPECT_EQ(U32At(b, 12), 1284u);
  EXPECT_EQ(U32At(b, 16), 250u);
  EXPECT_EQ(F32At(b, 20), 1.5f);
  EXPECT_EQ(F32At(b, 32), 3.0f);
  // RelativeDirection takes one byte at 40, followed by three zero bytes before Speed1 at 44.
  EXPECT_EQ(b[40], 1);
  EXPECT_EQ(b[41] | b[42] | b[43], 0);
  EXPECT_EQ(F32At(b, 44), 10.0f);
  EXPECT_EQ(F32At(b, 72), 8.0f);
  EXPECT_EQ(F32At(b, 88), 0.4f);
  EXPECT_EQ(F32At(b, 104), 1.4f);
  EXPECT_EQ(U32At(b, 108), 0xFF102030u);
  EXPECT_EQ(U32At(b, 116), 0x00708090u);
  EXPECT_EQ(F32At(b, 128), 0.35f);
  EXPECT_EQ(b[132], 1);
  EXPECT_EQ(DecodeParticleRecord(b), Distinct());
}

TEST(ParticleRecord, ShortBlocksReadAsZeroFilledAndExtraBytesAreIgnored) {
  const TParticleBlock full = EncodeParticleRecord(Distinct());
  std::vector<uint8_t> longer(full.begin(), full.end());
  // Padding to 200 bytes with 0xAB checks that bytes past the record are never read into fields.
  longer.resize(200, 0xAB);
  EXPECT_EQ(DecodeParticleRecord(longer.data(), longer.size()), Distinct());

  // Each cut length must decode like a zeroed block with the same prefix copied in; 135 cuts the
  // last bytes.
  for (size_t size : {size_t(0), size_t(1), size_t(20), size_t(44), size_t(135)}) {
    SCOPED_TRACE(size);
    TParticleBlock cut{};
    std::memcpy(cut.data(), full.data(), size);
    EXPECT_EQ(DecodeParticleRecord(full.data(), size), DecodeParticleRecord(cut));
  }
  EXPECT_EQ(DecodeParticleRecord(nullptr, 0), TParticleRecord{});
  // With 20 bytes, EmitRate at 16..19 is present but EmitDuration at 20..23 is not.
  EXPECT_EQ(DecodeParticleRecord(full.data(), 20).EmitRate, 250);
  EXPECT_EQ(DecodeParticleRecord(full.data(), 20).EmitDuration, 0.0f);
}

TEST(ParticleRecord, NumbersAreMadeFiniteAndLimited) {
  struct TCase {
    float Stored, Read;
  } cases[] = {
      {std::numeric_limits<float>::quiet_NaN(), 0.0f},
      {std::numeric_limits<float>::infinity(), 0.0f},
      {-std::numeric_limits<float>::infinity(), 0.0f},
      {3.0e38f, ParticleValueLimit},
      {-5.0e7f, -ParticleValueLimit},
      {-12.5f, -12.5f},
      {1.0e-40f, 1.0e-40f},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Stored);
    TParticleBlock b{};
    // Float fields run from offset 20 to 104 in steps of 4, except 40, which holds the
    // RelativeDirection byte; the colours from 108 are integers and stay zero.
    for (size_t at = 20; at < 108; at += 4)
      if (at != 40) PutF32(b, at, c.Stored);
    // MidPoint sits apart from the other floats at 128.
    PutF32(b, 128, c.Stored);
    const TParticleRecord r = DecodeParticleRecord(b);
    EXPECT_EQ(r.Life1, c.Read);
    EXPECT_EQ(r.Speed2, c.Read);
    EXPECT_EQ(r.SpinVar, c.Read);
    EXPECT_EQ(r.MidPoint, c.Read);
  }
}

}  // namespace
}  // namespace pd
