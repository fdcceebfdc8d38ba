#include <gtest/gtest.h>

#include "app/key_sets.h"

namespace pd {
namespace {

TEST(KeySetsTest, DefaultBindingsTakeArrowsAndSpace) {
  TGameGlobals game;
  game.KeyCount = 4;
  game.KeyCodes[0] = 37, game.KeyCodes[1] = 39, game.KeyCodes[2] = 38, game.KeyCodes[3] = 32;
  TKeySet letters = CharKeySet(), special = SpecialKeySet();
  RemoveBoundKeys(game, letters, special);
  EXPECT_EQ(letters, CharKeySet());
  TKeySet expected = SpecialKeySet();
  for (int k : {32, 37, 38, 39}) expected.reset(size_t(k));
  EXPECT_EQ(special, expected);
}

TEST(KeySetsTest, LetterAndSpecialBindings) {
  struct Case {
    int Code;
    int Letter;   // removed from the letter set, or -1
    int Special;  // removed from the special set, or -1
  };
  // F1 (112) has the low byte of "p", so binding it takes the letter P: kept, as bindings
  // were always classified by their low byte.
  const Case table[] = {{65, 'A', -1}, {97, 'A', -1}, {'7', '7', -1}, {19, -1, 19},
                        {9, -1, 9},    {46, -1, 46},  {186, -1, -1},  {112, 'P', -1}};
  for (const Case& c : table) {
    TGameGlobals game;
    game.KeyCount = 1;
    game.KeyCodes[0] = c.Code;
    TKeySet letters = CharKeySet(), special = SpecialKeySet();
    RemoveBoundKeys(game, letters, special);
    EXPECT_EQ(letters.count(), CharKeySet().count() - (c.Letter >= 0)) << c.Code;
    EXPECT_EQ(special.count(), SpecialKeySet().count() - (c.Special >= 0)) << c.Code;
    if (c.Letter >= 0) {
      EXPECT_FALSE(letters.test(size_t(c.Letter))) << c.Code;
    }
    if (c.Special >= 0) {
      EXPECT_FALSE(special.test(size_t(c.Special))) << c.Code;
    }
  }
}

TEST(KeySetsTest, SetsHoldTheirCodes) {
  EXPECT_EQ(CharKeySet().count(), 1u + 16 + 1 + 1 + 29 + 1);
  EXPECT_EQ(SpecialKeySet().count(), 15u);
  EXPECT_TRUE(CharKeySet().test(']'));
  EXPECT_FALSE(CharKeySet().test('a'));
}

}  // namespace
}  // namespace pd
