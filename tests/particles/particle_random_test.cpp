#include <gtest/gtest.h>

#include "particles/particle_random.h"

namespace pd {
namespace {

TEST(ParticleRandom, SequenceFromSeedZeroIsPinned) {
  ParticleSeed = 0;
  // seed := seed * 214013 + 2531011; u := (seed >> 16) / 65535.
  const float expected[] = {38 / 65535.0f, 7719 / 65535.0f, 54006 / 65535.0f, 2437 / 65535.0f,
                            41623 / 65535.0f, 11797 / 65535.0f};
  for (float e : expected) EXPECT_FLOAT_EQ(RandRange(0, 1), e);
  EXPECT_EQ(ParticleSeed, 773150046u);
}

TEST(ParticleRandom, BoundsInEitherOrderBothIncluded) {
  ParticleSeed = 0;
  EXPECT_FLOAT_EQ(RandRange(10, 2), 2 + 8 * (38 / 65535.0f));
  ParticleSeed = 1880880705u;  // the next draw has all sixteen top bits set
  EXPECT_FLOAT_EQ(RandRange(-3, 5), 5.0f);
  ParticleSeed = 2708534849u;  // the next seed is 0
  EXPECT_FLOAT_EQ(RandRange(-3, 5), -3.0f);
  EXPECT_FLOAT_EQ(RandRange(4, 4), 4.0f);
}

}  // namespace
}  // namespace pd
