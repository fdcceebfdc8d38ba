// The player's file of unsent scores: anything the game does not write is refused whole, and
// what it takes writes back to the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "screens/score_outbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<pd::TUnsentScore> scores;
  if (!pd::ParseUnsentScores(text, scores)) {
    if (!scores.empty()) std::abort();
    return 0;
  }
  if (pd::FormatUnsentScores(scores) != text) std::abort();
  pd::DropStaleUnsentScores(scores, 1'800'000'000);
  if (scores.size() > pd::MaxUnsentScores) std::abort();
  return 0;
}
