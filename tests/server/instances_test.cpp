// Several real pdscores programs on one PostgreSQL database, as behind a load balancer, and a
// database that stalls under them. Run by the pdscores.postgresql test (with_postgres.sh).
#include "child_process.h"
#include "game_client.h"
#include "service_fixture.h"

#include <gtest/gtest.h>
#include <pqxx/pqxx>

namespace pd::scores::test {
namespace {

class PostgresInstances : public ::testing::Test {
 protected:
  void SetUp() override {
    Url = ClearedPostgres();
    if (Url.empty()) GTEST_SKIP() << "no PostgreSQL (run through with_postgres.sh)";
    Dir = fs::temp_directory_path() / ("pdscores-instances-" + std::to_string(getpid()));
    fs::remove_all(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }

  // One more instance on the shared database, with its files in a folder of its own.
  bool Start(TRealService& s, const std::string& name, std::vector<std::string> options, std::string url = {}) {
    const fs::path dir = Dir / name;
    fs::create_directories(dir);
    options.insert(options.begin(), {"--db", url.empty() ? Url : url});
    return s.Start(dir, options);
  }
  std::string Log(const std::string& name) { return ReadFile(Dir / name / "pdscores.log"); }

  std::string Url;
  fs::path Dir;
};

TEST_F(PostgresInstances, NoncesAreSharedAndAReplayIsRefusedByEither) {
  TRealService a, b;
  ASSERT_TRUE(Start(a, "a", {}));
  ASSERT_TRUE(Start(b, "b", {}));
  TGameClient clients[2] = {TGameClient(a.Port), TGameClient(b.Port)};
  for (int round = 0; round < 4; ++round) {
    TGameClient& issuer = clients[round % 2];
    TGameClient& other = clients[1 - round % 2];
    auto p = GoodPayload(round % 3, "Roamer", 100 + round);
    p.Nonce = issuer.Nonce();
    ASSERT_EQ(p.Nonce.size(), 32u);
    EXPECT_EQ(other.Submit(p).second, "OK") << round;
    EXPECT_EQ(issuer.Submit(p).second, "ERR|used nonce") << round;
    EXPECT_EQ(other.Submit(p).second, "ERR|used nonce") << round;
  }
  pqxx::connection c(Url);
  pqxx::work w(c);
  EXPECT_EQ(w.exec("SELECT count(*) FROM scores")[0][0].as<int>(), 4);
}

// Both limits count a client's requests to every instance: the version queries' burst of 10
// and the submissions' burst of 5, refilled at one a minute, so nothing refills meanwhile.
TEST_F(PostgresInstances, RateLimitsCountAClientAcrossInstances) {
  const std::vector<std::string> limits = {"--versions-per-minute", "1", "--submits-per-minute", "1"};
  TRealService a, b;
  ASSERT_TRUE(Start(a, "a", limits));
  ASSERT_TRUE(Start(b, "b", limits));
  TGameClient clients[2] = {TGameClient(a.Port), TGameClient(b.Port)};
  std::vector<std::string> submitted;
  for (int i = 0; i < 6; ++i) {
    auto p = GoodPayload(0, "Eager", i);
    p.Nonce = clients[i % 2].Nonce();
    ASSERT_FALSE(p.Nonce.empty()) << i;
    submitted.push_back(clients[(i + 1) % 2].Submit(p).second);
  }
  EXPECT_EQ(submitted, (std::vector<std::string>{"OK", "OK", "OK", "OK", "OK", "ERR|too many submissions"}));
  // Six of the ten version queries are spent.
  std::vector<int> versions;
  for (int i = 0; i < 6; ++i)
    versions.push_back(clients[i % 2].Get("/cgi/version.pl?version&prg=PlotDefender").first);
  EXPECT_EQ(versions, (std::vector<int>{200, 200, 200, 200, 429, 429}));
}

// Sends a signal to a process of the database's and undoes it at the end, whatever happens.
class TStopped {
 public:
  explicit TStopped(pid_t pid) : pid_(pid) { kill(pid_, SIGSTOP); }
  ~TStopped() { kill(pid_, SIGCONT); }

 private:
  pid_t pid_;
};

pid_t ParentOf(pid_t pid) {
  std::istringstream stat(ReadFile("/proc/" + std::to_string(pid) + "/stat"));
  std::string skip;
  pid_t parent = 0;
  stat >> skip >> skip >> skip >> parent;  // pid (comm) state ppid; the comm has no spaces here
  return parent;
}

// A database backend that stops answering (SIGSTOP) costs the request under way a few seconds
// and a 503, not the service: the next request gets a new connection. With the server itself
// stopped, making that connection gives up after the connect timeout, again with a 503.
TEST_F(PostgresInstances, AStalledDatabaseFailsRequestsInSecondsAndTheServiceRecovers) {
  TRealService s;
  ASSERT_TRUE(Start(s, "s", {"--db-pool", "1", "--db-statement-timeout", "1", "--db-connect-timeout", "2"},
                    Url + "?application_name=pdscores-stalled"));
  TGameClient client(s.Port);
  ASSERT_EQ(client.Send(GoodPayload(0, "Before", 1)).second, "OK");
  pid_t backend = 0;
  {
    pqxx::connection c(Url);
    pqxx::work w(c);
    const pqxx::result r = w.exec("SELECT pid FROM pg_stat_activity WHERE application_name = 'pdscores-stalled'");
    ASSERT_EQ(r.size(), 1u) << "the pool of one connection";
    backend = r[0][0].as<pid_t>();
  }
  const std::string version = "/cgi/version.pl?version&prg=PlotDefender";
  {
    TStopped stalled(backend);
    // The client waits up to 10 s; the service answers well before, where it used to wait for ever.
    EXPECT_EQ(client.Get(version), std::make_pair(503, std::string("ERR|database unavailable")));
    {
      TStopped server(ParentOf(backend));
      EXPECT_EQ(client.Get(version), std::make_pair(503, std::string("ERR|database unavailable")));
    }
    EXPECT_EQ(client.Get(version).first, 200) << "a new connection, the stopped backend left behind";
  }
  EXPECT_NE(Log("s").find("did not answer within 2 s"), std::string::npos) << Log("s");
  EXPECT_NE(Log("s").find("cannot connect to the PostgreSQL database"), std::string::npos) << Log("s");
  EXPECT_EQ(client.Send(GoodPayload(0, "After", 2)).second, "OK");
}

// A table another session keeps locked: the statement waits no longer than the statement
// timeout, answers 503 and changes nothing; the same submission goes through once it is free.
TEST_F(PostgresInstances, ALockedTableFailsRequestsInSecondsAndChangesNothing) {
  TRealService s;
  ASSERT_TRUE(Start(s, "s", {"--db-statement-timeout", "1"}));
  TGameClient client(s.Port);
  auto p = GoodPayload(2, "Patient", 77);
  p.Nonce = client.Nonce();
  ASSERT_FALSE(p.Nonce.empty());
  {
    pqxx::connection c(Url);
    pqxx::work lock(c);
    lock.exec("LOCK TABLE scores IN ACCESS EXCLUSIVE MODE");
    EXPECT_EQ(client.Submit(p), std::make_pair(503, std::string("ERR|database unavailable")));
    EXPECT_EQ(client.Get("/api/scores?type=2").first, 503);
    EXPECT_EQ(client.Get("/cgi/version.pl?prg=PlotDefender&show&type=2").first, 503);
  }
  EXPECT_NE(Log("s").find("statement timeout"), std::string::npos) << Log("s");
  EXPECT_EQ(client.Submit(p).second, "OK");
  EXPECT_EQ(client.Submit(p).second, "ERR|used nonce");
  const auto table = client.Get("/api/scores?type=2");
  EXPECT_EQ(table.first, 200);
  EXPECT_NE(table.second.find("\"Patient\""), std::string::npos) << table.second;
}

}  // namespace
}  // namespace pd::scores::test
