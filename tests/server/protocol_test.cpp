// The game's protocol against a running service, on SQLite and (when available) PostgreSQL.
#include "service_fixture.h"

#include "platform/text_util.h"

#include <gtest/gtest.h>
#include <pqxx/pqxx>

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

namespace pd::scores::test {
namespace {

std::vector<std::string> SplitBars(const std::string& s) {
  std::vector<std::string> f;
  size_t start = 0;
  for (size_t bar; (bar = s.find('|', start)) != std::string::npos; start = bar + 1)
    f.push_back(s.substr(start, bar - start));
  f.push_back(s.substr(start));
  return f;
}

class ProtocolTest : public ::testing::TestWithParam<std::string> {
 protected:
  // Rate limits stay off unless a test is about them: the tables send many requests at once.
  static TServiceConfig Unlimited() {
    TServiceConfig c;
    c.SubmitsPerMinute = c.VersionsPerMinute = 0;
    return c;
  }
  void SetUp() override { StartWith(Unlimited()); }

  void StartWith(TServiceConfig config) {
    S = std::make_unique<TServiceUnderTest>();
    if (!S->Start(GetParam(), config)) GTEST_SKIP() << "no PostgreSQL (run through with_postgres.sh)";
    Client = std::make_unique<TGameClient>(S->Port);
  }

  // Both stores are at version 3 (the submission ids); PostgreSQL's fourth keeps the rate
  // limits every instance shares.
  int CurrentSchema() const { return GetParam() == "sqlite" ? 3 : 4; }

  std::unique_ptr<TServiceUnderTest> S;
  std::unique_ptr<TGameClient> Client;
};

TEST_P(ProtocolTest, VersionReplyCarriesAFreshNonceAsTheFifthField) {
  const auto [status, body] = Client->Get("/cgi/version.pl?version&prg=PlotDefender");
  ASSERT_EQ(status, 200);
  const std::vector<std::string> f = SplitBars(body);
  ASSERT_EQ(f.size(), 6u) << body;
  EXPECT_EQ(f[0], "OK");
  EXPECT_EQ(f[1], "1.0");
  EXPECT_EQ(f[2], "PlotDefender");
  EXPECT_EQ(f[3], "600");
  EXPECT_EQ(f[4].size(), 32u);
  EXPECT_EQ(f[5], "");
  // The game's own reading of the reply finds exactly that nonce.
  EXPECT_EQ(EchoValue(body), f[4]);
  EXPECT_NE(Client->Nonce(), f[4]);
}

TEST_P(ProtocolTest, GoodSubmissionIsStoredAndShown) {
  const std::string name = L1251("Вася|=Пупкин");  // bars and equals travel unescaped
  auto p = GoodPayload(1, name, 12345);
  p.Country = L1251("Россия");
  const auto [status, body] = Client->Send(p);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(body, "OK");
  const auto rows = S->Store->All();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Difficulty, 1);
  EXPECT_EQ(rows[0].Name, "Вася|=Пупкин");
  EXPECT_EQ(rows[0].Country, "Россия");
  EXPECT_EQ(rows[0].Score, 12345);
  EXPECT_EQ(rows[0].CreatedAt, S->WallSeconds.load());

  const auto page = Client->Get("/cgi/version.pl?prg=PlotDefender&show&type=1");
  EXPECT_EQ(page.first, 200);
  EXPECT_NE(page.second.find("<td class=\"name\">Вася|=Пупкин</td>"), std::string::npos);
  EXPECT_NE(page.second.find("12\u202F345"), std::string::npos);
  EXPECT_EQ(Client->Get("/cgi/version.pl?prg=PlotDefender&show&type=0").second.find("Вася"),
            std::string::npos);
  const auto json = Client->Get("/api/scores?type=1");
  EXPECT_NE(json.second.find("\"name\":\"Вася|=Пупкин\",\"country\":\"Россия\",\"score\":12345"),
            std::string::npos)
      << json.second;
}

// Every hostile submission is refused with its reason and changes nothing: no score stored and
// the nonce it carried still unused.
TEST_P(ProtocolTest, HostileSubmissionsAreRefusedAndChangeNothing) {
  struct TCase {
    const char* Label;
    std::function<std::string(TScorePayload)> Query;  // the query after "/cgi/version.pl?"
    const char* Reason;
  };
  auto hs = [](const TScorePayload& p) { return "hs&prg=PlotDefender&inf=" + EncodeText(BuildPayloadText(p)); };
  auto with = [&](auto change) { return [=](TScorePayload p) { change(p); return hs(p); }; };
  const std::vector<TCase> cases = {
      {"wrong product", [](TScorePayload p) { return "hs&prg=Other&inf=" + EncodeText(BuildPayloadText(p)); }, "unknown product"},
      {"no product", [](TScorePayload p) { return "hs&inf=" + EncodeText(BuildPayloadText(p)); }, "unknown product"},
      {"difficulty 3", with([](TScorePayload& p) { p.Difficulty = 3; }), "bad difficulty"},
      {"name too long", with([](TScorePayload& p) { p.Name = std::string(33, 'a'); }), "bad name"},
      {"empty name", with([](TScorePayload& p) { p.Name = ""; }), "bad name"},
      {"name of blanks", with([](TScorePayload& p) { p.Name = "   "; }), "bad name"},
      {"control character in name", with([](TScorePayload& p) { p.Name = "a\tb"; }), "bad name"},
      {"byte outside code page 1251", with([](TScorePayload& p) { p.Name = "a\x98"; }), "bad name"},
      {"country too long", with([](TScorePayload& p) { p.Country = std::string(33, 'c'); }), "bad country"},
      {"score over the maximum", with([](TScorePayload& p) { p.Score = 10'000'001; }), "bad score"},
      {"wrong key", with([](TScorePayload& p) { p.Key = 'X'; }), "bad key"},
      {"unknown nonce", with([](TScorePayload& p) { p.Nonce = "0123456789abcdef0123456789abcdef"; }), "unknown nonce"},
      {"nonce of another form", with([](TScorePayload& p) { p.Nonce = "x"; }), "bad nonce"},
      {"inf one symbol short", [&](TScorePayload p) { std::string q = hs(p); q.pop_back(); return q; }, "bad length"},
      {"inf one symbol long", [&](TScorePayload p) { return hs(p) + "K"; }, "bad length"},
      {"character outside the alphabet", [&](TScorePayload p) { std::string q = hs(p); q.back() = '0'; return q; }, "bad symbol"},
      {"lower-case symbol", [&](TScorePayload p) { std::string q = hs(p); q.back() = 'k'; return q; }, "bad symbol"},
      {"no inf", [](TScorePayload) { return std::string("hs&prg=PlotDefender"); }, "bad length"},
      {"two infs", [&](TScorePayload p) { return hs(p) + "&inf=KKKKKKKK"; }, "bad length"},
      {"inf of other text", [](TScorePayload) { return "hs&prg=PlotDefender&inf=" + EncodeText("hello"); }, "bad fields"},
      {"score not a number", [](TScorePayload p) {
         std::string t = BuildPayloadText(p);
         t.replace(t.find("score=") + 6, 0, "+");
         while (t.size() % 5) t += '0';
         return "hs&prg=PlotDefender&inf=" + EncodeText(t);
       }, "bad fields"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    auto p = GoodPayload(0, "Player", 500);
    p.Nonce = Client->Nonce();
    const auto [status, body] = Client->Get("/cgi/version.pl?" + c.Query(p));
    EXPECT_EQ(status, 400);
    EXPECT_EQ(body, std::string("ERR|") + c.Reason);
    EXPECT_TRUE(S->Store->All().empty());
    // The nonce was not spent: the same score, well formed, still goes in once.
    if (std::string(c.Label) != "unknown nonce" && std::string(c.Label) != "nonce of another form") {
      EXPECT_EQ(Client->Submit(p).second, "OK");
      ASSERT_TRUE(S->Store->Delete(S->Store->All().at(0).Id));
    }
  }
}

TEST_P(ProtocolTest, ANonceServesOnceAndOnlyForTenMinutes) {
  auto p = GoodPayload(2, "Once", 10);
  p.Nonce = Client->Nonce();
  EXPECT_EQ(Client->Submit(p).second, "OK");
  EXPECT_EQ(Client->Submit(p).second, "ERR|used nonce");
  p.Score = 20;
  EXPECT_EQ(Client->Submit(p).second, "ERR|used nonce");

  auto late = GoodPayload(2, "Late", 30);
  late.Nonce = Client->Nonce();
  S->WallSeconds += 599;
  auto inTime = GoodPayload(2, "InTime", 40);
  inTime.Nonce = Client->Nonce();
  S->WallSeconds += 1;
  EXPECT_EQ(Client->Submit(late).second, "ERR|expired nonce");
  EXPECT_EQ(Client->Submit(inTime).second, "OK");
  const auto rows = S->Store->All();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Score, 10);
  EXPECT_EQ(rows[1].Score, 40);
}

// A game that lost the answer to a score sends it again, with a fresh nonce and the same
// submission id: the service keeps it once and answers OK. The id with another score is
// refused and uses nothing; a game that sends no id is served as before.
TEST_P(ProtocolTest, AScoreSentAgainUnderItsIdIsStoredOnce) {
  const std::string sid = "0123456789abcdef0123456789abcdef";
  const auto send = [this](TScorePayload p, const std::string& tail) {
    p.Nonce = Client->Nonce();
    return Client->Get("/cgi/version.pl?hs&prg=PlotDefender&inf=" + EncodeText(BuildPayloadText(p)) + tail);
  };
  const TScorePayload score = GoodPayload(1, "Again", 500);
  EXPECT_EQ(send(score, "&sid=" + sid), std::make_pair(200, std::string("OK")));
  EXPECT_EQ(send(score, "&sid=" + sid), std::make_pair(200, std::string("OK")));
  ASSERT_EQ(S->Store->All().size(), 1u);
  EXPECT_EQ(S->Store->All()[0].Score, 500);

  TScorePayload other = GoodPayload(1, "Again", 501);
  other.Nonce = Client->Nonce();
  const std::string inf = EncodeText(BuildPayloadText(other));
  EXPECT_EQ(Client->SubmitInf(inf + "&sid=" + sid), std::make_pair(400, std::string("ERR|used submission id")));
  EXPECT_EQ(Client->SubmitInf(inf), std::make_pair(200, std::string("OK")));  // its nonce still serves
  for (int i = 0; i < 2; ++i) EXPECT_EQ(send(score, ""), std::make_pair(200, std::string("OK")));
  EXPECT_EQ(S->Store->All().size(), 4u);
  const std::vector<std::string> bad = {"&sid=0123", "&sid=" + std::string(32, 'A'), "&sid", "&sid=" + sid + "&sid=" + sid};
  for (const std::string& tail : bad)
    EXPECT_EQ(send(score, tail), std::make_pair(400, std::string("ERR|bad submission id"))) << tail;
  EXPECT_EQ(S->Store->All().size(), 4u);
}

TEST_P(ProtocolTest, NamesAreEscapedOnThePageAndInJson) {
  ASSERT_EQ(Client->Send(GoodPayload(0, "<script>alert('x')</script>&", 77)).second, "OK");
  const std::string page = Client->Get("/cgi/version.pl?prg=PlotDefender&show&type=0").second;
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;"), std::string::npos);
  const std::string json = Client->Get("/api/scores?type=0").second;
  EXPECT_NE(json.find("\"\\u003cscript\\u003ealert('x')\\u003c/script\\u003e\\u0026\""), std::string::npos) << json;
}

TEST_P(ProtocolTest, TableShowsTheBestHundredBestFirst) {
  std::vector<TScoreRow> rows;
  for (int i = 0; i < 120; ++i) rows.push_back({0, 1, "P" + std::to_string(i), "", 1000 + (i * 37) % 120, 100 + i, ""});
  rows.push_back({0, 0, "OtherTable", "", 999999, 1, ""});
  S->Store->Import(rows);
  const std::string json = Client->Get("/api/scores?type=1").second;
  // Scores 1119 down to 1020, one each.
  EXPECT_NE(json.find("{\"rank\":1,\"name\":\"P"), std::string::npos);
  EXPECT_NE(json.find("\"rank\":100,"), std::string::npos);
  EXPECT_EQ(json.find("\"rank\":101,"), std::string::npos);
  EXPECT_EQ(json.find("OtherTable"), std::string::npos);
  const auto top = S->Store->Top(1, 100);
  ASSERT_EQ(top.size(), 100u);
  for (size_t i = 0; i < top.size(); ++i) EXPECT_EQ(top[i].Score, 1119 - int64_t(i));
  // Equal scores: the earlier one first.
  S->Store->Import({{0, 2, "Later", "", 5, 200, ""}, {0, 2, "Earlier", "", 5, 100, ""}});
  const auto tied = S->Store->Top(2, 2);
  ASSERT_EQ(tied.size(), 2u);
  EXPECT_EQ(tied[0].Name, "Earlier");
}

// A restored backup keeps the submission ids: the game sending one of those scores again is
// told it is stored, an import that brings one again skips it, and one that brings it with other
// fields adds nothing at all.
TEST_P(ProtocolTest, ImportedScoresKeepTheirSubmissionIds) {
  const std::string sid(32, '7');
  ASSERT_EQ(S->Store->Import({{0, 1, "Ann", "Russia", 42, 100, sid}, {0, 1, "Bob", "", 5, 100, ""}}), 2u);
  EXPECT_EQ(S->Store->All().at(0).SubmissionId, sid);
  TScorePayload again = GoodPayload(1, "Ann", 42);
  again.Nonce = Client->Nonce();
  EXPECT_EQ(Client->SubmitInf(EncodeText(BuildPayloadText(again)) + "&sid=" + sid),
            std::make_pair(200, std::string("OK")));
  EXPECT_EQ(S->Store->Import({{0, 1, "Ann", "Russia", 42, 100, sid}, {0, 1, "Cid", "", 6, 100, ""}}), 1u);
  EXPECT_THROW(S->Store->Import({{0, 1, "Dan", "", 7, 100, ""}, {0, 1, "Ann", "Russia", 43, 100, sid}}), std::runtime_error);
  const auto all = S->Store->All();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2].Name, "Cid");
}

TEST_P(ProtocolTest, SubmissionsPerClientAreLimited) {
  TServiceConfig config = Unlimited();
  config.SubmitsPerMinute = 6;
  config.SubmitBurst = 3;
  StartWith(config);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Client->Send(GoodPayload(0, "Fast", i)).second, "OK");
  auto p = GoodPayload(0, "Fast", 99);
  p.Nonce = Client->Nonce();
  EXPECT_EQ(Client->Submit(p).first, 429);
  EXPECT_EQ(S->Store->All().size(), 3u);
  // One more allowed every ten seconds. Memory's buckets go by the steady clock; the
  // database's shared ones by the database's clock, so there the bucket is made ten seconds older.
  S->SteadyMs += 10'000;
  if (GetParam() == "postgresql") {
    pqxx::connection c(S->Url);
    pqxx::work w(c);
    w.exec("UPDATE rate_buckets SET last_ms = last_ms - 10000");
    w.commit();
  }
  EXPECT_EQ(Client->Submit(p).second, "OK");
  EXPECT_EQ(Client->Submit(p).first, 429);
}

TEST_P(ProtocolTest, OtherQueriesAreRefused) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"/cgi/version.pl", 400},
      {"/cgi/version.pl?version", 400},
      {"/cgi/version.pl?version&prg=plotdefender", 400},
      {"/cgi/version.pl?version&hs&prg=PlotDefender", 400},
      {"/cgi/version.pl?prg=PlotDefender&show&type=3", 404},
      {"/cgi/version.pl?prg=PlotDefender&show&type=-1", 404},
      {"/cgi/version.pl?prg=PlotDefender&show&type=%zz", 400},
      {"/api/scores?type=12", 404},
      {"/cgi/other.pl?version&prg=PlotDefender", 404},
  };
  for (const auto& [path, status] : cases) EXPECT_EQ(Client->Get(path).first, status) << path;
  EXPECT_EQ(Client->Get("/cgi/version.pl?prg=PlotDefender&show").first, 200);
  EXPECT_EQ(Client->Get("/healthz").second, "OK");
}

// Instances behind a balancer: a nonce from one is good at another, and two racing with one
// nonce store it once.
TEST_P(ProtocolTest, InstancesSharingADatabaseShareTheNonces) {
  TServiceUnderTest second;
  second.StartOn(S->Url, Unlimited());
  TGameClient other(second.Port);
  for (int round = 0; round < 5; ++round) {
    auto p = GoodPayload(1, "Racer", round);
    p.Nonce = Client->Nonce();
    std::pair<int, std::string> a, b;
    std::thread racer([&] { a = Client->Submit(p); });
    b = other.Submit(p);
    racer.join();
    EXPECT_EQ((a.second == "OK") + (b.second == "OK"), 1) << a.second << " / " << b.second;
    EXPECT_EQ((a.second == "ERR|used nonce") + (b.second == "ERR|used nonce"), 1);
  }
  EXPECT_EQ(S->Store->All().size(), 5u);
  auto q = GoodPayload(1, "Roamer", 6);
  q.Nonce = other.Nonce();
  EXPECT_EQ(Client->Submit(q).second, "OK");
}

// Stops the database taking writes while reads go on: SQLite meets a file size limit (as a
// full disk fails its writes, whoever runs the test), PostgreSQL turns read-only.
class TWritesFail {
 public:
  explicit TWritesFail(const std::string& kind) : kind_(kind) {
    if (kind_ == "sqlite") {
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
      getrlimit(RLIMIT_FSIZE, &saved_);
      rlimit tiny = saved_;
      tiny.rlim_cur = 1;
      setrlimit(RLIMIT_FSIZE, &tiny);
    } else {
      SetReadOnly(true);
    }
  }
  ~TWritesFail() {
    if (kind_ == "sqlite") setrlimit(RLIMIT_FSIZE, &saved_);
    else SetReadOnly(false);
  }

 private:
  // For every session, the pooled ones included: the setting is reloaded from the server's
  // configuration.
  static void SetReadOnly(bool on) {
    pqxx::connection c(std::getenv("PDSCORES_TEST_PG"));
    pqxx::nontransaction w(c);
    w.exec(on ? "ALTER SYSTEM SET default_transaction_read_only = on"
              : "ALTER SYSTEM RESET default_transaction_read_only");
    w.exec("SELECT pg_reload_conf()");
  }
  std::string kind_;
  rlimit saved_{};
};

// The status /healthz reaches within a few seconds (PostgreSQL's sessions take a reloaded
// setting at their next command once the signal reached them).
int HealthSettlesAt(TGameClient& client, int status) {
  int got = client.Get("/healthz").first;
  for (int i = 0; i < 100 && got != status; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    got = client.Get("/healthz").first;
  }
  return got;
}

TEST_P(ProtocolTest, HealthSaysWhetherTheDatabaseTakesWrites) {
  ASSERT_EQ(Client->Get("/healthz"), std::make_pair(200, std::string("OK")));
  ASSERT_EQ(Client->Send(GoodPayload(0, "Before", 1)).second, "OK");
  auto during = GoodPayload(0, "During", 2);
  during.Nonce = Client->Nonce();
  {
    TWritesFail fail(GetParam());
    EXPECT_EQ(HealthSettlesAt(*Client, 503), 503);
    EXPECT_EQ(Client->Get("/healthz").second, "ERR|database cannot write");
    // It is the truth: scores cannot be stored now, while the table still reads.
    EXPECT_EQ(Client->Submit(during).first, 500);
    EXPECT_EQ(Client->Get("/api/scores?type=0").first, 200);
  }
  EXPECT_EQ(HealthSettlesAt(*Client, 200), 200);
  EXPECT_EQ(Client->Get("/healthz").second, "OK");
  EXPECT_EQ(Client->Send(GoodPayload(0, "After", 3)).second, "OK");
  EXPECT_EQ(S->Store->All().size(), 2u);
}

TEST_P(ProtocolTest, SchemaIsCreatedAndReopenedAtItsVersion) {
  EXPECT_EQ(S->Store->SchemaVersion(), CurrentSchema());
  ASSERT_EQ(Client->Send(GoodPayload(0, "Kept", 1)).second, "OK");
  const std::string url = S->Url;
  S->Stop();
  auto reopened = OpenStore(url);
  EXPECT_EQ(reopened->SchemaVersion(), CurrentSchema());
  EXPECT_EQ(reopened->All().size(), 1u);
}

// A database an earlier pdscores made (schema 1, before the health table) is brought up to
// date on opening, its scores kept, and the health check writes at once.
TEST_P(ProtocolTest, ADatabaseOfTheFirstSchemaIsMigrated) {
  ASSERT_EQ(Client->Send(GoodPayload(2, "Old", 5)).second, "OK");
  const std::string url = S->Url;
  S->Stop();
  // The submission ids go too, and PostgreSQL's shared rate limits.
  const std::string back =
      std::string("DROP INDEX scores_submission; ALTER TABLE scores DROP COLUMN submission_id; ") +
      (GetParam() == "sqlite" ? "DROP TABLE health; UPDATE schema_version SET version = 1"
                              : "DROP TABLE health, rate_buckets; UPDATE schema_version SET version = 1");
  if (GetParam() == "sqlite") {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(url.substr(7).c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, back.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  } else {
    pqxx::connection c(url);
    pqxx::work w(c);
    w.exec(back);
    w.commit();
  }
  auto reopened = OpenStore(url);
  EXPECT_EQ(reopened->SchemaVersion(), CurrentSchema());
  EXPECT_EQ(reopened->All().size(), 1u);
  EXPECT_NO_THROW(reopened->CheckWritable(1));
  EXPECT_NO_THROW(reopened->CheckWritable(1));
}

INSTANTIATE_TEST_SUITE_P(Stores, ProtocolTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

// A store that fails the way a broken database does, with a message no client may see.
class TBrokenStore final : public TScoreStore {
 public:
  [[noreturn]] static void Fail() { throw std::runtime_error("SQL error near 'secret_table'"); }
  void IssueNonce(const std::string&, int64_t) override { Fail(); }
  TSubmitResult SubmitScore(const TScoreRow&, const std::string&, int64_t) override { Fail(); }
  void PruneNonces(int64_t) override { Fail(); }
  std::vector<TScoreRow> Top(int, int) override { Fail(); }
  std::vector<TScoreRow> Recent(int, int) override { Fail(); }
  bool Delete(int64_t) override { Fail(); }
  std::vector<TScoreRow> All() override { Fail(); }
  size_t Import(const std::vector<TScoreRow>&) override { Fail(); }
  void CheckWritable(int64_t) override { Fail(); }
  int SchemaVersion() override { Fail(); }
};

TEST(ProtocolErrors, StoreFailuresNeverReachTheClient) {
  TBrokenStore store;
  TScoreService service(store, {}, [] { return int64_t(0); }, [] { return int64_t(0); }, nullptr);
  THttpOptions http;
  http.Port = 0;
  THttpFrontend frontend(service, http);
  std::string error;
  const int port = frontend.Bind(error);
  ASSERT_GT(port, 0) << error;
  std::thread runner([&] { frontend.Run(); });
  for (int i = 0; i < 500 && !frontend.IsRunning(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  TGameClient client(port);
  for (const char* path : {"/cgi/version.pl?version&prg=PlotDefender",
                           "/cgi/version.pl?prg=PlotDefender&show&type=0", "/api/scores?type=2"}) {
    const auto [status, body] = client.Get(path);
    EXPECT_EQ(status, 500) << path;
    EXPECT_EQ(body, "ERR|server error") << path;
  }
  // The health check says what is wrong in its own words, and nothing of the detail.
  EXPECT_EQ(client.Get("/healthz"), std::make_pair(503, std::string("ERR|database cannot write")));
  frontend.Stop();
  runner.join();
}

}  // namespace
}  // namespace pd::scores::test
