/*
 * Checks the game's encoded score payload and builds its text for test clients. ParseScorePayload
 * rejects a bad length or alphabet before decoding with DecodeText. It then splits the fields
 * through SplitPayloadFields and SplitTail, and judges each field against TLimits in a fixed
 * order, returning the first failure. BuildPayloadText writes the same layout, and MaxInfSymbols
 * derives the longest acceptable inf from that layout plus the limits.
 */
#include "score_payload.h"

#include "screens/text_encoder.h"

#include <algorithm>

namespace pd::scores {
namespace {

constexpr std::string_view kType = "type=";
constexpr std::string_view kName = "|name=";
constexpr std::string_view kScore = "|score=";
constexpr std::string_view kKey = "|key=";
constexpr std::string_view kNonce = "|p=";
constexpr std::string_view kCountry = "|add=";
constexpr std::string_view kEnd = "|z=";
constexpr size_t kNonceLength = 32;
constexpr size_t kMaxScoreDigits = 18;  // fits int64_t

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsNonceForm(std::string_view s) {
  return s.size() == kNonceLength && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// The part after "|score=": digits "|key=" c "|p=" nonce "|add=" country "|z=" zeros.
bool SplitTail(std::string_view t, TScorePayload& out, std::string& scoreDigits) {
  const size_t keyAt = t.find(kKey);
  if (keyAt == std::string_view::npos) return false;
  const std::string_view digits = t.substr(0, keyAt);
  // The score field holds only digits: a name that merely contains "|score=" fails here and
  // the caller looks for the next one.
  if (!AllDigits(digits)) return false;
  t.remove_prefix(keyAt + kKey.size());
  // One key character must sit between "|key=" and "|p=".
  if (t.size() < 1 + kNonce.size() || t.substr(1, kNonce.size()) != kNonce) return false;
  const char key = t[0];
  t.remove_prefix(1 + kNonce.size());
  // The nonce ends at the first "|", and that bar must begin "|add=", so a nonce never holds "|".
  const size_t bar = t.find('|');
  if (bar == std::string_view::npos || t.substr(bar, kCountry.size()) != kCountry) return false;
  const std::string_view nonce = t.substr(0, bar);
  t.remove_prefix(bar + kCountry.size());
  // The country may itself contain "|z=", so the last occurrence is taken as the end marker.
  const size_t end = t.rfind(kEnd);
  if (end == std::string_view::npos) return false;
  const std::string_view padding = t.substr(end + kEnd.size());
  // Only up to four "0" bytes may follow, matching the padding to a multiple of five.
  if (padding.size() > 4 || padding.find_first_not_of('0') != std::string_view::npos) return false;
  scoreDigits = std::string(digits);
  out.Key = key;
  out.Nonce = std::string(nonce);
  out.Country = std::string(t.substr(0, end));
  return true;
}

}  // namespace

// Values outside the listed enumerators fall through to "refused".
std::string_view ReasonText(TPayloadError e) {
  switch (e) {
    case TPayloadError::Ok: return "OK";
    case TPayloadError::BadLength: return "bad length";
    case TPayloadError::BadSymbol: return "bad symbol";
    case TPayloadError::BadLayout: return "bad fields";
    case TPayloadError::BadDifficulty: return "bad difficulty";
    case TPayloadError::BadName: return "bad name";
    case TPayloadError::BadCountry: return "bad country";
    case TPayloadError::BadScore: return "bad score";
    case TPayloadError::BadKey: return "bad key";
    case TPayloadError::BadNonce: return "bad nonce";
  }
  return "refused";
}

bool IsPrintableCp1251(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F || c == 0x98) return false;  // controls and the one unused byte
  return true;
}

size_t MaxInfSymbols(const TLimits& limits) {
  // The fixed text is the field markers, one difficulty digit, one key character, the longest
  // score, the nonce and up to four padding zeros, which adds up to 90 bytes.
  const size_t fixed = kType.size() + 1 + kName.size() + kScore.size() + kMaxScoreDigits +
                       kKey.size() + 1 + kNonce.size() + kNonceLength + kCountry.size() +
                       kEnd.size() + 4;
  const size_t bytes = fixed + limits.MaxNameBytes + limits.MaxCountryBytes;
  // Bytes are rounded up to whole five-byte groups of eight symbols. With the default limits,
  // 90+32+32 = 154 bytes becomes 31 groups, or 248 symbols.
  return (bytes + 4) / 5 * 8;
}

bool SplitPayloadFields(std::string_view text, TScorePayload& out, std::string& scoreDigits,
                        std::string& difficultyDigits) {
  if (text.substr(0, kType.size()) != kType) return false;
  text.remove_prefix(kType.size());
  const size_t nameAt = text.find(kName);
  if (nameAt == std::string_view::npos) return false;
  difficultyDigits = std::string(text.substr(0, nameAt));
  // A "|" before "|name=" means the prefix is not a lone difficulty field.
  if (difficultyDigits.find('|') != std::string::npos) return false;
  const std::string_view rest = text.substr(nameAt + kName.size());
  // The name ends at the first "|score=" after which the rest has the fixed layout.
  for (size_t at = rest.find(kScore); at != std::string_view::npos;
       at = rest.find(kScore, at + 1)) {
    if (SplitTail(rest.substr(at + kScore.size()), out, scoreDigits)) {
      out.Name = std::string(rest.substr(0, at));
      return true;
    }
  }
  return false;
}

TPayloadError ParseScorePayload(std::string_view inf, const TLimits& limits, TScorePayload& out) {
  // The game pads its payload to whole groups of five bytes, which encode to eight symbols.
  if (inf.empty() || inf.size() % 8 != 0 || inf.size() > MaxInfSymbols(limits))
    return TPayloadError::BadLength;
  if (inf.find_first_not_of(SymbolAlphabet) != std::string_view::npos)
    return TPayloadError::BadSymbol;
  const std::string text = DecodeText(inf);
  TScorePayload p;
  std::string scoreDigits, difficultyDigits;
  if (!SplitPayloadFields(text, p, scoreDigits, difficultyDigits)) return TPayloadError::BadLayout;
  // Exactly one digit from 0 to 2 is allowed, which also keeps MaxScore[p.Difficulty] within its
  // three entries.
  if (difficultyDigits.size() != 1 || difficultyDigits[0] < '0' || difficultyDigits[0] > '2')
    return TPayloadError::BadDifficulty;
  p.Difficulty = difficultyDigits[0] - '0';
  // A name made only of spaces is refused, as is one with control bytes.
  if (p.Name.empty() || p.Name.size() > limits.MaxNameBytes || !IsPrintableCp1251(p.Name) ||
      p.Name.find_first_not_of(' ') == std::string::npos)
    return TPayloadError::BadName;
  if (p.Country.size() > limits.MaxCountryBytes || !IsPrintableCp1251(p.Country))
    return TPayloadError::BadCountry;
  // Leading zeros are harmless ("007"); a number too long for the maximum is refused unread.
  const size_t firstDigit = std::min(scoreDigits.find_first_not_of('0'), scoreDigits.size());
  if (scoreDigits.size() - firstDigit > kMaxScoreDigits) return TPayloadError::BadScore;
  // At most 18 significant digits reach stoll, so it cannot overflow.
  p.Score = scoreDigits.size() == firstDigit ? 0 : std::stoll(scoreDigits.substr(firstDigit));
  if (p.Score > limits.MaxScore[p.Difficulty]) return TPayloadError::BadScore;
  if (p.Key != limits.Key) return TPayloadError::BadKey;
  if (!IsNonceForm(p.Nonce)) return TPayloadError::BadNonce;
  // out is written only when every check has passed.
  out = std::move(p);
  return TPayloadError::Ok;
}

std::string BuildPayloadText(const TScorePayload& p) {
  std::string s = std::string(kType) + std::to_string(p.Difficulty);
  s += kName;
  s += p.Name;
  s += kScore;
  s += std::to_string(p.Score);
  s += kKey;
  s += p.Key;
  s += kNonce;
  s += p.Nonce;
  s += kCountry;
  s += p.Country;
  s += kEnd;
  while (s.size() % 5 != 0) s += '0';
  return s;
}

// This is the same 32 lowercase-hex form that nonces must have.
bool IsSubmissionId(std::string_view id) {
  return id.size() == 32 &&
         std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace pd::scores
