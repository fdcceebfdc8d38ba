// The score service's readers of a submission: the query string, the inf decoder with its
// field checks, and the field splitter on raw decoded text. A payload that passes must come
// back unchanged through the game's own builder and encoder.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "query_string.h"
#include "score_payload.h"
#include "screens/text_encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  pd::scores::ParseQuery(input);

  pd::scores::TScorePayload p;
  std::string score, difficulty;
  pd::scores::SplitPayloadFields(input, p, score, difficulty);

  const pd::scores::TLimits limits;
  if (pd::scores::ParseScorePayload(input, limits, p) == pd::scores::TPayloadError::Ok) {
    pd::scores::TScorePayload again;
    const std::string inf = pd::EncodeText(pd::scores::BuildPayloadText(p));
    if (pd::scores::ParseScorePayload(inf, limits, again) != pd::scores::TPayloadError::Ok ||
        again.Name != p.Name || again.Country != p.Country || again.Score != p.Score ||
        again.Nonce != p.Nonce || again.Difficulty != p.Difficulty)
      std::abort();
  }
  return 0;
}
