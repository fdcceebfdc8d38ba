/*
 * Checks that EncodeNumber and DecodeNumber round-trip zero, negatives and both int32 extremes;
 * that the decoded text is a multiple of 10 characters long; that short numbers are padded with
 * '%' to ten while ten digits need none; and that empty, non-digit or all-padding texts throw
 * TGameError.
 */
#include <gtest/gtest.h>

#include <climits>

#include "level/score_lives.h"
#include "platform/game_error.h"
#include "screens/text_encoder.h"

namespace pd {
namespace {

TEST(ScoreLives, NumbersRoundTripThroughTheirEncodedTexts) {
  for (int32_t n : {0, 1, 5, 1230, 99999, 1234567890, -1, -123456789, INT32_MAX, INT32_MIN}) {
    const std::string stored = EncodeNumber(n);
    EXPECT_EQ(DecodeNumber(stored), n);
    EXPECT_EQ(DecodeText(stored).size() % 10, 0u) << n;
  }
}

TEST(ScoreLives, TenDigitsAreStoredWithoutPadding) {
  EXPECT_EQ(DecodeText(EncodeNumber(1234567890)), "1234567890");
  EXPECT_EQ(DecodeText(EncodeNumber(0)), "0%%%%%%%%%");
  EXPECT_EQ(EncodeNumber(1230).size(), 16u);
}

TEST(ScoreLives, TextsThatAreNoNumberRaise) {
  EXPECT_THROW(DecodeNumber(""), TGameError);
  EXPECT_THROW(DecodeNumber(EncodeText("12a45")), TGameError);
  EXPECT_THROW(DecodeNumber(EncodeText("%%%%%")), TGameError);
}

}  // namespace
}  // namespace pd
