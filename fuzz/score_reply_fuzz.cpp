// What the game reads of the score service's version reply: the echo value, which must be
// a piece of the reply, and the payload built with it, which must survive the encoder.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "screens/online_score.h"
#include "screens/text_encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  pd::VersionReplyOk(reply);
  const std::string echo = pd::EchoValue(reply);
  if (echo.size() > reply.size() || reply.find(echo) == std::string_view::npos) std::abort();
  const std::string payload = pd::ScorePayload({std::string(reply.substr(0, 40)), "", 1, 0}, 'Q', echo);
  if (payload.size() % 5 != 0 || pd::DecodeText(pd::EncodeText(payload)) != payload) std::abort();
  return 0;
}
