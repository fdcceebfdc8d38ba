/*
 * Splits a blend code into its three byte fields and replaces out-of-range indices with One, Zero
 * and Add, so any code decodes.
 */
#include "platform/blend.h"

namespace pd {

TBlendDesc DecodeBlend(uint32_t code) {
  TBlendDesc d;
  uint32_t src = code & 0xFF, dst = (code >> 8) & 0xFF, op = (code >> 16) & 0xFF;
  d.Src = src <= uint32_t(TBlendFactor::SrcAlphaSat) ? TBlendFactor(src) : TBlendFactor::One;
  d.Dest = dst <= uint32_t(TBlendFactor::SrcAlphaSat) ? TBlendFactor(dst) : TBlendFactor::Zero;
  d.Op = op <= uint32_t(TBlendOp::Max) ? TBlendOp(op) : TBlendOp::Add;
  return d;
}

}  // namespace pd
