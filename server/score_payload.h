#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pd::scores {

// What a score submission may hold. The game's edit boxes limit names; these are the service's
// own bounds, generous enough for any name the game lets a player type.
struct TLimits {
  size_t MaxNameBytes = 32;
  size_t MaxCountryBytes = 32;
  int64_t MaxScore[3] = {10'000'000, 10'000'000, 10'000'000};  // per difficulty
  char Key = 'Q';
};

// The decoded fields of a submission's inf. Name and country are code page 1251, as typed.
struct TScorePayload {
  int Difficulty = 0;
  std::string Name;
  int64_t Score = 0;
  char Key = 0;
  std::string Nonce;
  std::string Country;
};

// Why a submission is refused; Ok when every field is well formed and within the limits.
enum class TPayloadError {
  Ok,
  BadLength,      // inf is empty, too long, or not a whole number of 8-symbol groups
  BadSymbol,      // a character outside the encoder's alphabet
  BadLayout,      // the fields are not "type=|name=|score=|key=|p=|add=|z=" padded with "0"
  BadDifficulty,
  BadName,        // empty, too long, or a byte that is no character of code page 1251
  BadCountry,
  BadScore,       // not a whole decimal number, or over the difficulty's maximum
  BadKey,
  BadNonce,       // not the form of nonce this service hands out
};

// Short reason sent back to the client ("bad difficulty").
std::string_view ReasonText(TPayloadError e);

// The longest inf accepted: enough for the longest name and country the limits allow.
size_t MaxInfSymbols(const TLimits& limits);

// Decodes inf with the game's encoder and checks every field against the limits. The nonce
// is only checked for form here; whether it is known and unused is the store's business.
TPayloadError ParseScorePayload(std::string_view inf, const TLimits& limits, TScorePayload& out);

// Splits a decoded payload into its fields without judging their values. Names and countries
// may themselves hold "|" and "=": the game sends them unescaped.
bool SplitPayloadFields(std::string_view text, TScorePayload& out, std::string& scoreDigits,
                        std::string& difficultyDigits);

// True for a text of bytes that are printable characters of code page 1251.
bool IsPrintableCp1251(std::string_view text);

// The game's id of a score: 32 lowercase hex digits.
bool IsSubmissionId(std::string_view id);

// The game's side, for clients the service's tests and load runs play:
// builds the payload the game sends (before encoding), padded with "0" to a multiple of 5,
// with the name and country as given. (The value to echo is read with the game's own
// EchoValue, screens/online_score.h.)
std::string BuildPayloadText(const TScorePayload& p);

}  // namespace pd::scores
