#include <gtest/gtest.h>

#include <set>
#include <string>

#include "screens/text_encoder.h"

namespace pd {
namespace {

std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(char(b));
  return s;
}

TEST(TextEncoder, AlphabetHasThirtyTwoDistinctUpperCaseLettersAndDigits) {
  std::set<char> seen(SymbolAlphabet.begin(), SymbolAlphabet.end());
  EXPECT_EQ(seen.size(), 32u);
  for (char c : SymbolAlphabet) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << c;
}

TEST(TextEncoder, LengthsAndRoundTripsByTextLength) {
  struct TCase { std::string Text; size_t Symbols; std::string Decoded; };
  const TCase cases[] = {
      {"", 0, ""},
      {"A", 2, Bytes({0, 'A'})},
      {"ABCD", 7, Bytes({0, 'A', 'B', 'C', 'D'})},
      {"Hello", 8, "Hello"},
      {Bytes({0xFF, 0x00, 0xC0, 0xE9, 0x7F}), 8, Bytes({0xFF, 0x00, 0xC0, 0xE9, 0x7F})},
      {"1230%%%%%%", 16, "1230%%%%%%"},
  };
  for (const TCase& c : cases) {
    const std::string encoded = EncodeText(c.Text);
    EXPECT_EQ(encoded.size(), c.Symbols) << c.Text;
    EXPECT_EQ(DecodeText(encoded), c.Decoded) << c.Text;
  }
}

TEST(TextEncoder, KnownVectorsFollowTheBits) {
  // "A" is 01000001: padded to 0001000001, symbols 2 and 1.
  EXPECT_EQ(TextToBits("A"), "01000001");
  const std::string symbols = {SymbolAlphabet[2], SymbolAlphabet[1]};
  EXPECT_EQ(BitsToSymbols("01000001"), symbols);
  EXPECT_EQ(SymbolsToBits(symbols), "0001000001");
  EXPECT_EQ(BitsToText("0001000001"), Bytes({0, 'A'}));
  EXPECT_EQ(BitsToText(""), "");
  EXPECT_EQ(EncodeText(Bytes({0, 0, 0, 0, 0})), std::string(8, SymbolAlphabet[0]));
  EXPECT_EQ(EncodeText(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF})), std::string(8, SymbolAlphabet[31]));
}

TEST(TextEncoder, FastPathsAgreeWithTheFourSteps) {
  std::string text;
  for (int n = 0; n < 40; ++n) {
    EXPECT_EQ(EncodeText(text), BitsToSymbols(TextToBits(text))) << n;
    const std::string e = EncodeText(text);
    EXPECT_EQ(DecodeText(e), BitsToText(SymbolsToBits(e))) << n;
    text.push_back(char(n * 37 + 11));
  }
}

TEST(TextEncoder, DecodingSkipsCharactersOutsideTheAlphabet) {
  const std::string e = EncodeText("Hello");
  std::string noisy;
  for (char c : e) {
    noisy.push_back(c);
    noisy += "a-\n";
  }
  EXPECT_EQ(DecodeText(noisy), "Hello");
}

}  // namespace
}  // namespace pd
