#pragma once
// The game's side of the protocol, as the client speaks it, for driving the service in tests.
#include "score_payload.h"

#include "screens/online_score.h"
#include "screens/text_encoder.h"

#include <httplib.h>

#include <string>

namespace pd::scores::test {

struct TGameClient {
  explicit TGameClient(int port) : Http("127.0.0.1", port) { Http.set_read_timeout(10, 0); }

  // GET path; returns {status, body}, status -1 when the request failed.
  std::pair<int, std::string> Get(const std::string& path) {
    auto r = Http.Get(path.c_str());
    if (!r) return {-1, ""};
    return {r->status, r->body};
  }
  std::string Nonce() {
    const auto [status, body] = Get("/cgi/version.pl?version&prg=PlotDefender");
    return status == 200 && body.rfind("OK", 0) == 0 ? pd::EchoValue(body) : std::string();
  }
  std::pair<int, std::string> SubmitInf(const std::string& inf) {
    return Get("/cgi/version.pl?hs&prg=PlotDefender&inf=" + inf);
  }
  std::pair<int, std::string> Submit(const TScorePayload& p) {
    return SubmitInf(EncodeText(BuildPayloadText(p)));
  }
  // The whole round trip: version query, then the score with the nonce it gave.
  std::pair<int, std::string> Send(TScorePayload p) {
    p.Nonce = Nonce();
    return Submit(p);
  }

  httplib::Client Http;
};

inline TScorePayload GoodPayload(int difficulty, std::string nameCp1251, int64_t score,
                                 char key = 'Q') {
  TScorePayload p;
  p.Difficulty = difficulty;
  p.Name = std::move(nameCp1251);
  p.Score = score;
  p.Key = key;
  p.Country = "Russia";
  return p;
}

}  // namespace pd::scores::test
