#include <gtest/gtest.h>

#include "platform/recording_http.h"
#include "screens/local_web.h"
#include "screens/online_score.h"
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

TEST(OnlineScore, SenderCancelsAndJoinsOnDestruction) {
  TSilentServer server;
  auto sender = std::make_unique<TScoreSender>(MakeCurlHttpClient(), TOnlineSettings{server.Base(), 'Q'},
                                               TScoreEntry{"a", "", 1, 0});
  EXPECT_FALSE(sender->TakeResult());
  sender.reset();  // returns well before the 10 s limit: the request is cancelled
}

}  // namespace
}  // namespace pd::test
