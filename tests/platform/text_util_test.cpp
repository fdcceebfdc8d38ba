#include <gtest/gtest.h>

#include "platform/text_util.h"

namespace pd {
namespace {

TEST(TextUtilTest, Cp1251RoundTrip) {
  const std::string utf8 = "Грядочный Переполох: Ёжик, ёлка, «№1» — ok";
  const std::string cp = Utf8ToCp1251(utf8);
  EXPECT_EQ(cp.size(), 42u);
  EXPECT_EQ(static_cast<unsigned char>(cp[0]), 0xC3);  // Г
  EXPECT_EQ(Cp1251ToUtf8(cp), utf8);
  for (int c = 0; c < 256; ++c) {
    if (c == 0x98) continue;  // the one byte without a character
    std::string one(1, char(c));
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(one)), one) << c;
  }
}

TEST(TextUtilTest, BadOrForeignUtf8BecomesQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1251("a\xE4\xB8\xAD" "b"), "a?b");     // a Chinese character
  EXPECT_EQ(Utf8ToCp1251("a\xC3"), "a?");                   // cut short
  EXPECT_EQ(Utf8ToCp1251("\xFF" "x"), "?x");                 // not UTF-8 at all
  EXPECT_EQ(Utf8ToCp1251("\xF0\x9F\x98\x80"), "?");          // outside the basic plane
}

TEST(TextUtilTest, LetterCaseCoversCyrillic) {
  EXPECT_TRUE(EqualsIgnoreCase(L1251("Пауза"), L1251("ПАУЗА")));
  EXPECT_TRUE(EqualsIgnoreCase("Menufont", "MENUFONT"));
  EXPECT_TRUE(EqualsIgnoreCase(L1251("ёлка"), L1251("Ёлка")));
  EXPECT_FALSE(EqualsIgnoreCase("bg", "bg2"));
  EXPECT_EQ(LowerCase("Score_Change.PSS"), "score_change.pss");
}

}  // namespace
}  // namespace pd
