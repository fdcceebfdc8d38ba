#pragma once
#include <cstdint>

namespace pd {

// A drawing blend code packs three indices: bits 0-7 source factor, bits 8-15 destination
// factor, bits 16-23 operation (the Direct3D 9 factor and operation orders, counted from 0).
enum class TBlendFactor : uint8_t {
  Zero, One, SrcColor, InvSrcColor, SrcAlpha, InvSrcAlpha, DestAlpha, InvDestAlpha,
  DestColor, InvDestColor, SrcAlphaSat
};
enum class TBlendOp : uint8_t { Add, RevSubtract, Subtract, Min, Max };

constexpr uint32_t fxNone = 1;     // opaque copy
constexpr uint32_t fxBlend = 1284; // source alpha, inverse source alpha, add
constexpr uint32_t fxAdd = 0x0104; // source alpha, one, add: glows and sparks

struct TBlendDesc {
  TBlendFactor Src = TBlendFactor::One;
  TBlendFactor Dest = TBlendFactor::Zero;
  TBlendOp Op = TBlendOp::Add;
  bool operator==(const TBlendDesc&) const = default;
};

// Unknown indices fall back to the nearest meaning: factors to One/Zero, operations to Add.
TBlendDesc DecodeBlend(uint32_t code);
constexpr uint32_t EncodeBlend(TBlendFactor src, TBlendFactor dst, TBlendOp op) {
  return uint32_t(src) | (uint32_t(dst) << 8) | (uint32_t(op) << 16);
}
inline bool IsOpaque(uint32_t code) {
  TBlendDesc d = DecodeBlend(code);
  return d.Src == TBlendFactor::One && d.Dest == TBlendFactor::Zero && d.Op == TBlendOp::Add;
}

}  // namespace pd
