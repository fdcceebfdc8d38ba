// The real pdscores's admin, export, import and migrate commands, run beside a serving instance
// on the same SQLite file.
#include "child_process.h"
#include "game_client.h"

#include <gtest/gtest.h>

namespace pd::scores::test {
namespace {

class AdminCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("pdscores-admin-" + std::to_string(getpid()));
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    Db = "sqlite:" + (Dir / "scores.db").string();
  }
  void TearDown() override { fs::remove_all(Dir); }

  // Runs pdscores with args; returns {exit status, stdout + stderr}.
  std::pair<int, std::string> Run(std::vector<std::string> args) {
    args.insert(args.begin(), PDSCORES_BIN);
    const int rc = RunToFile(args, Dir / "cmd.out", 30, Dir / "cmd.err");
    return {rc, ReadFile(Dir / "cmd.out") + ReadFile(Dir / "cmd.err")};
  }

  fs::path Dir;
  std::string Db;
};

TEST_F(AdminCommands, ListDeleteExportImportBesideARunningService) {
  TRealService service;
  ASSERT_TRUE(service.Start(Dir));
  TGameClient game(service.Port);
  for (const auto& [name, score] : {std::pair{"Spammer", 9999999}, {"Olga", 3100}, {"Ivan", 2900}})
    ASSERT_EQ(game.Send(GoodPayload(0, name, score)).second, "OK");
  const std::string page = "/cgi/version.pl?prg=PlotDefender&show&type=0";
  ASSERT_NE(game.Get(page).second.find("Spammer"), std::string::npos);

  auto [rc, out] = Run({"admin", "--db", Db, "list"});
  EXPECT_EQ(rc, 0);
  // Newest first: id, difficulty, score, date, name, country.
  const size_t ivan = out.find("3\t0\t2900\t"), spammer = out.find("1\t0\t9999999\t");
  ASSERT_NE(ivan, std::string::npos) << out;
  ASSERT_NE(spammer, std::string::npos) << out;
  EXPECT_LT(ivan, spammer);
  EXPECT_NE(out.find("\tSpammer\tRussia\n"), std::string::npos);

  std::tie(rc, out) = Run({"admin", "--db", Db, "delete", "1"});
  EXPECT_EQ(rc, 0) << out;
  EXPECT_EQ(out, "deleted 1\n");
  std::tie(rc, out) = Run({"admin", "--db", Db, "delete", "1"});
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(out, "pdscores: no score 1\n");
  // The service's page forgets the deleted score once its cache (one second) runs out.
  bool gone = false;
  for (int i = 0; i < 40 && !gone; ++i) {
    gone = game.Get(page).second.find("Spammer") == std::string::npos;
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(gone);

  const std::string exported = (Dir / "scores.tsv").string();
  std::tie(rc, out) = Run({"export", "--db", Db, "--out", exported});
  EXPECT_EQ(rc, 0) << out;
  const std::string moved = "sqlite:" + (Dir / "moved.db").string();
  std::tie(rc, out) = Run({"import", "--db", moved, "--in", exported});
  EXPECT_EQ(rc, 0) << out;
  EXPECT_EQ(out, "imported 2 scores\n");
  std::tie(rc, out) = Run({"admin", "--db", moved, "list"});
  EXPECT_NE(out.find("\tOlga\tRussia\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("Spammer"), std::string::npos);

  // A bad line refuses the whole file.
  std::ofstream(Dir / "bad.tsv") << "pdscores-export\t1\n0\t5\t1\tGood\t\n0\t-5\t1\tBad\t\n";
  std::tie(rc, out) = Run({"import", "--db", moved, "--in", (Dir / "bad.tsv").string()});
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(out, "pdscores: import refused, nothing stored: line 3: bad score\n");
  std::tie(rc, out) = Run({"admin", "--db", moved, "list"});
  EXPECT_EQ(out.find("Good"), std::string::npos);

  std::tie(rc, out) = Run({"migrate", "--db", moved});
  EXPECT_EQ(out, "schema version 3\n");
  EXPECT_EQ(service.Stop(), 0);
}

TEST_F(AdminCommands, BadCommandLinesAreExplained) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"serve"}, "--db is needed"},
      {{"--db", "mysql://x"}, "--db takes sqlite:PATH or postgresql://..."},
      {{"--db", Db, "--key", "QQ"}, "--key takes one printable ASCII character"},
      {{"--db", Db, "--listen", "127.0.0.1"}, "--listen takes HOST:PORT"},
      {{"--db", Db, "--tls-cert", "a.pem"}, "--tls-cert and --tls-key go together"},
      {{"--db", Db, "--max-score", "1,2"}, "--max-score takes one or three numbers"},
      {{"admin", "--db", Db, "purge"}, "admin knows list and delete"},
      // A PostgreSQL address is never repeated: it may hold a password.
      {{"--db", "postgresql://user:secret@127.0.0.1:1/none"}, "cannot connect to the PostgreSQL database"},
  };
  for (const auto& [args, why] : cases) {
    const auto [rc, out] = Run(args);
    EXPECT_NE(rc, 0) << why;
    EXPECT_NE(out.find(why), std::string::npos) << out;
    EXPECT_EQ(out.find("secret"), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace pd::scores::test
