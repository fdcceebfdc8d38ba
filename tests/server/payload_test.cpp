// The submission payload: decoding with the game's encoder and splitting its fields.
#include "query_string.h"
#include "score_payload.h"

#include "screens/online_score.h"
#include "screens/text_encoder.h"

#include <gtest/gtest.h>

namespace pd::scores {
namespace {

const std::string kNonce = "00112233445566778899aabbccddeeff";

TScorePayload Sample() {
  TScorePayload p;
  p.Difficulty = 2;
  p.Name = "Yasha";
  p.Score = 4200;
  p.Key = 'Q';
  p.Nonce = kNonce;
  p.Country = "Tula";
  return p;
}

// The expected text fixes the field order and the "z=" padding: without zeros the text is 81
// characters long, and four zeros bring it to 85, a multiple of five, which is what the next check
// asks.
TEST(ScorePayload, TheGamesPayloadDecodesToItsFields) {
  const std::string text = BuildPayloadText(Sample());
  EXPECT_EQ(text, "type=2|name=Yasha|score=4200|key=Q|p=" + kNonce + "|add=Tula|z=0000");
  EXPECT_EQ(text.size() % 5, 0u);
  TScorePayload p;
  ASSERT_EQ(ParseScorePayload(EncodeText(text), TLimits{}, p), TPayloadError::Ok);
  EXPECT_EQ(p.Difficulty, 2);
  EXPECT_EQ(p.Name, "Yasha");
  EXPECT_EQ(p.Score, 4200);
  EXPECT_EQ(p.Key, 'Q');
  EXPECT_EQ(p.Nonce, kNonce);
  EXPECT_EQ(p.Country, "Tula");
}

// Names and countries go unescaped, so they may hold the field marks themselves.
TEST(ScorePayload, NamesHoldingFieldMarksSplitAtTheRightPlace) {
  // Each name or country imitates later fields with bars and equals signs, and the last country
  // begins like a nonce field. The parser must still split at the real field boundaries and give
  // back each value whole.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a|b=c", "x|y"},
      {"|score=1|key=Q", "|add=|z="},
      {"|score=12", "|z=0"},
      {"=", ""},
      {"name|z=", "|p=" + kNonce.substr(0, 20)},
  };
  for (const auto& [name, country] : cases) {
    TScorePayload in = Sample();
    in.Name = name;
    in.Country = country;
    TScorePayload out;
    ASSERT_EQ(ParseScorePayload(EncodeText(BuildPayloadText(in)), TLimits{}, out), TPayloadError::Ok)
        << name << " / " << country;
    EXPECT_EQ(out.Name, name);
    EXPECT_EQ(out.Country, country);
    EXPECT_EQ(out.Score, 4200);
  }
}

// Each case changes one field of the sample and names the error it must give. The pairs 32/33
// bytes and 10,000,000/10,000,001 mark the edges of the default limits.
TEST(ScorePayload, FieldsOutsideTheLimitsAreRefused) {
  struct TCase {
    std::function<void(TScorePayload&)> Change;
    TPayloadError Error;
  };
  // A score of -1 is expected to be a layout error, not a score error. The key comparison is case
  // sensitive, so 'q' fails where 'Q' passes, and an upper-case nonce is refused.
  const std::vector<TCase> cases = {
      {[](TScorePayload& p) { p.Difficulty = 3; }, TPayloadError::BadDifficulty},
      {[](TScorePayload& p) { p.Difficulty = 10; }, TPayloadError::BadDifficulty},
      {[](TScorePayload& p) { p.Name = std::string(32, 'n'); }, TPayloadError::Ok},
      {[](TScorePayload& p) { p.Name = std::string(33, 'n'); }, TPayloadError::BadName},
      {[](TScorePayload& p) { p.Name = "\xC2\xE0\xF1\xFF"; }, TPayloadError::Ok},  // Cyrillic
      {[](TScorePayload& p) { p.Name = "a\x7F"; }, TPayloadError::BadName},
      {[](TScorePayload& p) { p.Country = std::string(32, 'c'); }, TPayloadError::Ok},
      {[](TScorePayload& p) { p.Country = ""; }, TPayloadError::Ok},
      {[](TScorePayload& p) { p.Country = "\n"; }, TPayloadError::BadCountry},
      {[](TScorePayload& p) { p.Score = 0; }, TPayloadError::Ok},
      {[](TScorePayload& p) { p.Score = 10'000'000; }, TPayloadError::Ok},
      {[](TScorePayload& p) { p.Score = 10'000'001; }, TPayloadError::BadScore},
      {[](TScorePayload& p) { p.Score = -1; }, TPayloadError::BadLayout},
      {[](TScorePayload& p) { p.Key = 'q'; }, TPayloadError::BadKey},
      {[](TScorePayload& p) { p.Nonce = ""; }, TPayloadError::BadNonce},
      {[](TScorePayload& p) { p.Nonce = "00112233445566778899AABBCCDDEEFF"; }, TPayloadError::BadNonce},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    TScorePayload p = Sample();
    cases[i].Change(p);
    TScorePayload out;
    EXPECT_EQ(ParseScorePayload(EncodeText(BuildPayloadText(p)), TLimits{}, out), cases[i].Error)
        << "case " << i;
  }
}

// The length is checked before anything else: no symbols, one symbol too few, or more than
// MaxInfSymbols allows all give BadLength.
TEST(ScorePayload, BrokenEncodingsAreRefused) {
  const std::string good = EncodeText(BuildPayloadText(Sample()));
  TScorePayload out;
  EXPECT_EQ(ParseScorePayload("", TLimits{}, out), TPayloadError::BadLength);
  EXPECT_EQ(ParseScorePayload(good.substr(1), TLimits{}, out), TPayloadError::BadLength);
  // Eight extra symbols still make an acceptable length, so the error comes later, from the
  // layout.
  EXPECT_EQ(ParseScorePayload(good + std::string(8, 'K'), TLimits{}, out), TPayloadError::BadLayout);
  EXPECT_EQ(ParseScorePayload(std::string(MaxInfSymbols(TLimits{}) + 8, 'K'), TLimits{}, out),
            TPayloadError::BadLength);
  std::string bad = good;
  // Replacing one symbol of an otherwise good encoding isolates the alphabet check.
  bad[3] = '1';  // not in the alphabet
  EXPECT_EQ(ParseScorePayload(bad, TLimits{}, out), TPayloadError::BadSymbol);
  // Padding beyond what makes a multiple of five, and text after the end mark.
  for (const std::string& text : {std::string("type=0|name=a|score=1|key=Q|p=") + kNonce + "|add=|z=00000",
                                  std::string("type=0|name=a|score=1|key=Q|p=") + kNonce + "|add=|z=x0000"}) {
    // Both texts are 75 characters long. The first would already be a multiple of five at 70 with
    // no zeros, so its five zeros are too many. The second pads with a character that is not a
    // zero.
    EXPECT_EQ(ParseScorePayload(EncodeText(text), TLimits{}, out), TPayloadError::BadLayout) << text;
  }
}

// Score caps and the key come from the TLimits passed in, not from constants: here the key is '#'
// and the difficulty-0 cap is 100.
TEST(ScorePayload, LimitsAreSettings) {
  TLimits limits;
  limits.MaxScore[0] = 100;
  limits.Key = '#';
  TScorePayload p = Sample();
  p.Difficulty = 0;
  p.Score = 101;
  p.Key = '#';
  TScorePayload out;
  EXPECT_EQ(ParseScorePayload(EncodeText(BuildPayloadText(p)), limits, out), TPayloadError::BadScore);
  p.Score = 100;
  EXPECT_EQ(ParseScorePayload(EncodeText(BuildPayloadText(p)), limits, out), TPayloadError::Ok);
  // Each difficulty has its own cap.
  limits.MaxScore[1] = 200;
  limits.MaxScore[2] = 300;
  for (int difficulty = 0; difficulty < 3; ++difficulty) {
    p.Difficulty = difficulty;
    // Each difficulty is tried at its own cap, which must pass, and one above it, which must fail.
    for (int64_t score : {limits.MaxScore[difficulty], limits.MaxScore[difficulty] + 1}) {
      p.Score = score;
      EXPECT_EQ(ParseScorePayload(EncodeText(BuildPayloadText(p)), limits, out),
                score > limits.MaxScore[difficulty] ? TPayloadError::BadScore : TPayloadError::Ok)
          << "difficulty " << difficulty << " score " << score;
    }
  }
  p.Difficulty = 0;
  // The longest name and country still fit under the inf length limit.
  p.Name = std::string(limits.MaxNameBytes, 'n');
  p.Country = std::string(limits.MaxCountryBytes, 'c');
  p.Score = 0;
  EXPECT_EQ(ParseScorePayload(EncodeText(BuildPayloadText(p)), limits, out), TPayloadError::Ok);
}

TEST(QueryString, SplitsAndDecodes) {
  // "%44" decodes to 'D', '+' to a space and "%2b" to '+'. A value is split only at its first '=',
  // and the empty piece between "&&" is dropped, so six pieces give five items.
  const auto items = ParseQuery("version&prg=Plot%44efender&a=b=c&&x+y=1%2b1&empty=");
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 5u);
  EXPECT_EQ((*items)[0].Name, "version");
  // An item with no '=' has no value at all, which is not the same as the empty value of "empty=".
  EXPECT_FALSE((*items)[0].Value);
  EXPECT_EQ(*(*items)[1].Value, "PlotDefender");
  EXPECT_EQ(*(*items)[2].Value, "b=c");
  EXPECT_EQ((*items)[3].Name, "x y");
  EXPECT_EQ(*(*items)[3].Value, "1+1");
  EXPECT_EQ(*(*items)[4].Value, "");
  // An escape that is cut short or is not hexadecimal makes the whole query fail, not just that
  // item.
  for (const char* bad : {"a=%", "a=%4", "a=%g0", "%zz"}) EXPECT_FALSE(ParseQuery(bad)) << bad;
}

}  // namespace
}  // namespace pd::scores

namespace pd::scores {
namespace {

// EchoValue returns the fifth bar-separated field, and only when a bar follows it. A reply that
// ends right after that field, or has fewer fields, gives an empty string.
TEST(ScorePayload, TheGameEchoesTheFifthFieldOnlyWhenABarClosesIt) {
  using pd::EchoValue;
  EXPECT_EQ(EchoValue("OK|a|b|c|d|e"), "d");
  EXPECT_EQ(EchoValue("OK|1.0|PlotDefender|600|nonce|"), "nonce");
  EXPECT_EQ(EchoValue("OK|1.0|PlotDefender|600|nonce"), "");
  EXPECT_EQ(EchoValue("OK|a|b"), "");
  EXPECT_EQ(EchoValue(""), "");
}

}  // namespace
}  // namespace pd::scores
