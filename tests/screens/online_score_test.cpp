#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/recording_http.h"
#include "screens/local_web.h"
#include "screens/online_score.h"
#include "screens/score_outbox.h"
#include "screens/text_encoder.h"

namespace pd::test {
namespace {

TEST(OnlineScore, EchoValueIsTheFifthFieldClosedByABar) {
  const struct {
    const char* Reply;
    const char* Echo;
  } table[] = {
      {"OK|a|b|c|d|e", "d"},                               // five further fields: the fourth
      {"OK|1.0|PlotDefender|600|abc123|", "abc123"},      // what the score service answers
      {"OK|a|b", ""},                                      // two further fields
      {"OK|a|b|c|d", ""},                                  // the last field has no closing bar
      {"OK", ""},                                          // none
      {"OK|||||", ""},
      {"NO|a|b|c|d|e", "d"},                               // the echo does not look at "OK"
  };
  for (const auto& c : table) EXPECT_EQ(EchoValue(c.Reply), c.Echo) << c.Reply;
  EXPECT_TRUE(VersionReplyOk("OK|x"));
  EXPECT_TRUE(VersionReplyOk("OKAY"));
  EXPECT_FALSE(VersionReplyOk("NO"));
  EXPECT_FALSE(VersionReplyOk("ok|"));
  EXPECT_FALSE(VersionReplyOk(""));
}

TEST(OnlineScore, AddressesAreExact) {
  EXPECT_EQ(VersionQueryUrl("http://scores.example.org"),
            "http://scores.example.org/cgi/version.pl?version&prg=PlotDefender");
  EXPECT_EQ(ScoreSubmissionUrl("https://s.example.org/", "K7QX"),
            "https://s.example.org/cgi/version.pl?hs&prg=PlotDefender&inf=K7QX");
  EXPECT_EQ(OnlineTableUrl("http://127.0.0.1:8080", 2),
            "http://127.0.0.1:8080/cgi/version.pl?prg=PlotDefender&show&type=2");
}

TEST(OnlineScore, PayloadFieldsInOrderPaddedWithZeros) {
  const std::string payload = ScorePayload({"Yasha", "RU", 1230, 1}, 'Q', "n1");
  EXPECT_EQ(payload, "type=1|name=Yasha|score=1230|key=Q|p=n1|add=RU|z=0");
  EXPECT_EQ(payload.size() % 5, 0u);
  EXPECT_EQ(DecodeText(EncodeText(payload)), payload);  // whole groups decode exactly
  // Names and countries go as written, bars and "=" included: the service reads the fields
  // from the layout at both ends.
  EXPECT_EQ(ScorePayload({"a|score=9", "b|c=d", 5, 0}, 'Q', ""),
            "type=0|name=a|score=9|score=5|key=Q|p=|add=b|c=d|z=0000");
}

TEST(OnlineScore, SubmissionFollowsTheVersionReply) {
  const TOnlineSettings settings{"http://h", 'Q'};
  const TScoreEntry entry{"Yasha", "RU", 70, 2};
  {
    TRecordingHttp web;
    web.Answer(true, "OK|1|P|600|xyz|");
    web.Answer(true, "OK");
    EXPECT_EQ(SubmitScore(*web.NewClient(), settings, entry), TSubmitResult::Sent);
    const std::string inf = EncodeText(ScorePayload(entry, 'Q', "xyz"));
    EXPECT_EQ(web.Urls(), (std::vector<std::string>{VersionQueryUrl("http://h"), ScoreSubmissionUrl("http://h", inf)}));
  }
  {
    TRecordingHttp web;  // a reply that does not start with "OK": nothing is sent
    web.Answer(true, "Service closed");
    EXPECT_EQ(SubmitScore(*web.NewClient(), settings, entry), TSubmitResult::Refused);
    EXPECT_EQ(web.Urls().size(), 1u);
  }
  {
    TRecordingHttp web;  // no service configured: nothing is asked of the network
    EXPECT_EQ(SubmitScore(*web.NewClient(), {"", 'Q'}, entry), TSubmitResult::NoService);
    EXPECT_TRUE(web.Urls().empty());
  }
  for (int failing = 0; failing < 2; ++failing) {
    TRecordingHttp web;  // either request failing is a failure the player hears about
    if (failing == 1) web.Answer(true, "OK|1|P|600|xyz|");
    web.Answer(false, "Connection refused");
    EXPECT_EQ(SubmitScore(*web.NewClient(), settings, entry), TSubmitResult::NoConnection) << failing;
  }
}

TEST(OnlineScore, TheServiceReceivesTheDecodedPayload) {
  TLocalScoreServer server;
  const TScoreEntry entry{"Yasha|K", "Russia", 4520, 1};
  const auto http = MakeCurlHttpClient();
  EXPECT_EQ(SubmitScore(*http, {server.Base(), 'Q'}, entry), TSubmitResult::Sent);
  ASSERT_EQ(server.DecodedPayloads().size(), 1u);
  EXPECT_EQ(server.DecodedPayloads()[0], "type=1|name=Yasha|K|score=4520|key=Q|p=abc123|add=Russia|z=0");
  EXPECT_EQ(server.Targets()[0], "/cgi/version.pl?version&prg=PlotDefender");
}

TEST(OnlineScore, ASilentServerTimesOut) {
  TSilentServer server;
  const auto http = MakeCurlHttpClient({200, 300, 64 * 1024});
  std::string body, error;
  EXPECT_FALSE(http->Get(VersionQueryUrl(server.Base()), body, error));
  EXPECT_FALSE(error.empty());
}

TEST(OnlineScore, HttpClientRefusesOtherSchemesErrorsAndLongAnswers) {
  TLocalScoreServer server;
  std::string body, error;
  const auto http = MakeCurlHttpClient();
  EXPECT_FALSE(http->Get("file:///etc/passwd", body, error));
  EXPECT_FALSE(http->Get("ftp://127.0.0.1/", body, error));
  EXPECT_FALSE(http->Get(server.Base() + "/cgi/version.pl?nothing", body, error));  // 400
  EXPECT_FALSE(http->Get(server.Base() + "/missing", body, error));                 // 404
  server.VersionReply = std::string(70 * 1024, 'x');
  EXPECT_FALSE(http->Get(VersionQueryUrl(server.Base()), body, error));
  EXPECT_EQ(error, "answer too long");
  server.VersionReply = "OK|fine|";
  EXPECT_TRUE(http->Get(VersionQueryUrl(server.Base()), body, error)) << error;
  EXPECT_EQ(body, "OK|fine|");
}

// Only an answer about the score's own fields settles it for good; whatever a later attempt
// may change (a busy service, a stale nonce, a wrong key, a failing database) keeps it waiting.
TEST(OnlineScore, OnlyARefusalOfTheScoreItselfIsFinal) {
  const struct {
    int Status;
    const char* Answer;
    TSubmitResult Result;
  } table[] = {
      {400, "ERR|bad name", TSubmitResult::Rejected},
      {400, "ERR|bad score", TSubmitResult::Rejected},
      {400, "ERR|used submission id", TSubmitResult::Rejected},
      {400, "ERR|bad key", TSubmitResult::NoConnection},
      {400, "ERR|used nonce", TSubmitResult::NoConnection},
      {429, "ERR|too many submissions", TSubmitResult::NoConnection},
      {500, "ERR|bad name", TSubmitResult::NoConnection},
      {503, "ERR|database unavailable", TSubmitResult::NoConnection},
  };
  for (const auto& c : table) {
    TRecordingHttp web;
    web.Answer(true, "OK|1|P|600|xyz|");
    web.Refuse(c.Status, c.Answer);
    EXPECT_EQ(SubmitScore(*web.NewClient(), {"http://h", 'Q'}, {"a", "", 1, 0}, std::string(32, 'a')), c.Result)
        << c.Status << " " << c.Answer;
    EXPECT_EQ(web.Urls().back(), ScoreSubmissionUrl("http://h", EncodeText(ScorePayload({"a", "", 1, 0}, 'Q', "xyz"))) +
                                     "&sid=" + std::string(32, 'a'));
  }
}

// The player's new score goes first, then the earlier ones in their order, each with its own
// version query; a score leaves the outbox once settled, and the run stops at the first that
// cannot go.
TEST(OnlineScore, TheSenderTakesTheNewScoreFirstAndStopsAtAFailure) {
  std::vector<TUnsentScore> waiting;
  for (int n = 0; n < 4; ++n) waiting.push_back({std::string(31, 'a') + char('0' + n), 1, {"P" + std::to_string(n), "", n, 0}});
  auto outbox = std::make_shared<TScoreOutbox>(waiting, nullptr, nullptr);
  TRecordingHttp web;
  for (int i = 0; i < 3; ++i) web.Answer(true, "OK|1|P|600|n" + std::to_string(i) + "|");
  web.Answer(true, "OK");              // the new score (the last of the file) is stored
  web.Answer(true, "OK");              // the oldest too
  web.Refuse(400, "ERR|bad country");  // the next is refused for good
  web.Refuse(503, "ERR|database unavailable");
  TScoreSender sender(web.NewClient(), {"http://h", 'Q'}, outbox, waiting[3].Id);
  std::optional<TSendReport> report;
  while (!(report = sender.TakeResult())) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(report->Fresh, TSubmitResult::Sent);
  EXPECT_EQ(report->EarlierSent, 1);
  EXPECT_EQ(report->Why, "the version query failed: HTTP 503");  // for the log: where the run stopped
  const std::vector<std::string> urls = web.Urls();
  ASSERT_EQ(urls.size(), 7u);  // three version queries and their scores, then a version query that fails
  EXPECT_NE(urls[1].find("&sid=" + waiting[3].Id), std::string::npos);
  EXPECT_NE(urls[3].find("&sid=" + waiting[0].Id), std::string::npos);
  EXPECT_NE(urls[5].find("&sid=" + waiting[1].Id), std::string::npos);
  const std::vector<TUnsentScore> left = outbox->Scores();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].Id, waiting[2].Id);
}

TEST(OnlineScore, SenderCancelsAndJoinsOnDestruction) {
  TSilentServer server;
  auto outbox = std::make_shared<TScoreOutbox>(std::vector<TUnsentScore>{{std::string(32, 'b'), 1, {"a", "", 1, 0}}},
                                               nullptr, nullptr);
  auto sender = std::make_unique<TScoreSender>(MakeCurlHttpClient(), TOnlineSettings{server.Base(), 'Q'}, outbox,
                                               std::string(32, 'b'));
  EXPECT_FALSE(sender->TakeResult());
  sender.reset();  // returns well before the 10 s limit: the request is cancelled
  EXPECT_FALSE(outbox->Empty());  // and the score still waits
}

}  // namespace
}  // namespace pd::test
