/*
 * Checks that DecodeBlend splits the game's numeric blend codes into a source factor, a
 * destination factor and an operation, that IsOpaque tells fxNone from fxBlend, and that
 * EncodeBlend builds a code from factors.
 */
#include <gtest/gtest.h>

#include "platform/blend.h"

namespace pd {
namespace {

TEST(BlendTest, DecodesTheGameCodes) {
  struct Case {
    uint32_t Code;
    TBlendDesc Expected;
  };
  const Case table[] = {
      {1, {TBlendFactor::One, TBlendFactor::Zero, TBlendOp::Add}},
      {1284, {TBlendFactor::SrcAlpha, TBlendFactor::InvSrcAlpha, TBlendOp::Add}},
      {0x80001, {TBlendFactor::One, TBlendFactor::Zero, TBlendOp::Add}},  // unknown op: add
      {0x10104, {TBlendFactor::SrcAlpha, TBlendFactor::One, TBlendOp::RevSubtract}},
      {0x0A0A, {TBlendFactor::SrcAlphaSat, TBlendFactor::SrcAlphaSat, TBlendOp::Add}},
      {0x0400FF, {TBlendFactor::One, TBlendFactor::Zero, TBlendOp::Max}},
  };
  // The code is streamed on failure so the failing table row can be identified.
  for (const Case& c : table) EXPECT_EQ(DecodeBlend(c.Code), c.Expected) << c.Code;
  EXPECT_TRUE(IsOpaque(fxNone));
  EXPECT_FALSE(IsOpaque(fxBlend));
  // The alpha-blend triple that code 1284 decodes to encodes back as fxBlend.
  EXPECT_EQ(EncodeBlend(TBlendFactor::SrcAlpha, TBlendFactor::InvSrcAlpha, TBlendOp::Add), fxBlend);
}

}  // namespace
}  // namespace pd
