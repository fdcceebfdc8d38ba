#include "pg_store.h"

#include <pqxx/pqxx>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace pd::scores {
namespace {

// Each entry moves the schema one version up; a new version is appended, never edited.
constexpr const char* kMigrations[] = {
    // 1: scores and the nonces of version queries.
    "CREATE TABLE scores ("
    "  id BIGSERIAL PRIMARY KEY,"
    "  difficulty SMALLINT NOT NULL CHECK (difficulty BETWEEN 0 AND 2),"
    "  name TEXT NOT NULL,"
    "  country TEXT NOT NULL,"
    "  score BIGINT NOT NULL CHECK (score >= 0),"
    "  created_at BIGINT NOT NULL);"
    "CREATE INDEX scores_rank ON scores (difficulty, score DESC, created_at, id);"
    "CREATE TABLE nonces ("
    "  nonce TEXT PRIMARY KEY,"
    "  expires_at BIGINT NOT NULL,"
    "  used BOOLEAN NOT NULL DEFAULT FALSE);"
    "CREATE INDEX nonces_expiry ON nonces (expires_at);",
    // 2: the one row the health check writes.
    "CREATE TABLE health (id SMALLINT PRIMARY KEY CHECK (id = 1), checked_at BIGINT NOT NULL,"
    "  checks BIGINT NOT NULL);",
    // The game's id of each score, so that a score sent again is stored once.
    "ALTER TABLE scores ADD COLUMN submission_id TEXT;"
    "CREATE UNIQUE INDEX scores_submission ON scores (submission_id);",
};

// Any number that the instances agree on: it serialises their migrations.
constexpr int64_t kMigrationLock = 0x706473636f726573;  // "pdscores"

constexpr const char* kSelectRows =
    "SELECT id, difficulty, name, country, score, created_at FROM scores ";

std::vector<TScoreRow> ReadRows(const pqxx::result& r) {
  std::vector<TScoreRow> rows;
  rows.reserve(r.size());
  for (const auto& f : r)
    rows.push_back(TScoreRow{f[0].as<int64_t>(), f[1].as<int>(), f[2].as<std::string>(),
                             f[3].as<std::string>(), f[4].as<int64_t>(), f[5].as<int64_t>()});
  return rows;
}

class TPostgresStore final : public TScoreStore {
 public:
  TPostgresStore(const std::string& url, int connections) : url_(url) {
    try {
      for (int i = 0; i < std::max(1, connections); ++i)
        idle_.push_back(std::make_unique<pqxx::connection>(url));
    } catch (const std::exception&) {
      // libpq's message may quote the address, password and all.
      throw std::runtime_error("cannot connect to the PostgreSQL database");
    }
    Migrate();
  }

  void IssueNonce(const std::string& nonce, int64_t expiresAt) override {
    Run([&](pqxx::work& w) {
      w.exec_params("INSERT INTO nonces (nonce, expires_at) VALUES ($1, $2)", nonce, expiresAt);
      w.commit();
    });
  }

  TSubmitResult SubmitScore(const TScoreRow& row, const std::string& nonce, int64_t now) override {
    TSubmitResult result = TSubmitResult::NonceUnknown;
    Run([&](pqxx::work& w) {
      // The row lock makes two instances racing with one nonce take turns: one stores, the
      // other then sees it used.
      const pqxx::result r =
          w.exec_params("SELECT expires_at, used FROM nonces WHERE nonce = $1 FOR UPDATE", nonce);
      if (r.empty()) { result = TSubmitResult::NonceUnknown; return; }
      if (r[0][1].as<bool>()) { result = TSubmitResult::NonceUsed; return; }
      if (r[0][0].as<int64_t>() <= now) { result = TSubmitResult::NonceExpired; return; }
      // A score sent again under its submission id is kept once. Two instances racing with
      // one id meet at the unique index: one stores, the other fails and the game tries again.
      std::optional<bool> same;
      if (!row.SubmissionId.empty()) {
        const pqxx::result s = w.exec_params(
            "SELECT difficulty, name, country, score FROM scores WHERE submission_id = $1", row.SubmissionId);
        if (!s.empty())
          same = s[0][0].as<int>() == row.Difficulty && s[0][1].as<std::string>() == row.Name &&
                 s[0][2].as<std::string>() == row.Country && s[0][3].as<int64_t>() == row.Score;
      }
      if (same == false) { result = TSubmitResult::SubmissionIdReused; return; }
      w.exec_params("UPDATE nonces SET used = TRUE WHERE nonce = $1", nonce);
      if (!same) Insert(w, row);
      w.commit();
      result = same ? TSubmitResult::AlreadyStored : TSubmitResult::Stored;
    });
    return result;
  }

  void PruneNonces(int64_t before) override {
    Run([&](pqxx::work& w) {
      w.exec_params("DELETE FROM nonces WHERE expires_at < $1", before);
      w.commit();
    });
  }

  std::vector<TScoreRow> Top(int difficulty, int limit) override {
    std::vector<TScoreRow> rows;
    Run([&](pqxx::work& w) {
      rows = ReadRows(w.exec_params(std::string(kSelectRows) +
                                        "WHERE difficulty = $1 ORDER BY score DESC, created_at, id "
                                        "LIMIT $2",
                                    difficulty, limit));
    });
    return rows;
  }

  std::vector<TScoreRow> Recent(int difficulty, int limit) override {
    std::vector<TScoreRow> rows;
    Run([&](pqxx::work& w) {
      rows = ReadRows(w.exec_params(std::string(kSelectRows) +
                                        "WHERE $1 < 0 OR difficulty = $1 ORDER BY id DESC LIMIT $2",
                                    difficulty, limit));
    });
    return rows;
  }

  bool Delete(int64_t id) override {
    bool deleted = false;
    Run([&](pqxx::work& w) {
      deleted = w.exec_params("DELETE FROM scores WHERE id = $1", id).affected_rows() > 0;
      w.commit();
    });
    return deleted;
  }

  std::vector<TScoreRow> All() override {
    std::vector<TScoreRow> rows;
    Run([&](pqxx::work& w) { rows = ReadRows(w.exec(std::string(kSelectRows) + "ORDER BY id")); });
    return rows;
  }

  void Import(const std::vector<TScoreRow>& rows) override {
    Run([&](pqxx::work& w) {
      for (const TScoreRow& r : rows) Insert(w, r);
      w.commit();
    });
  }

  void CheckWritable(int64_t now) override {
    Run([&](pqxx::work& w) {
      w.exec_params(
          "INSERT INTO health (id, checked_at, checks) VALUES (1, $1, 1) "
          "ON CONFLICT (id) DO UPDATE SET checked_at = excluded.checked_at, checks = health.checks + 1",
          now);
      w.commit();
    });
  }

  int SchemaVersion() override {
    int v = 0;
    Run([&](pqxx::work& w) { v = w.exec("SELECT version FROM schema_version")[0][0].as<int>(); });
    return v;
  }

 private:
  static void Insert(pqxx::work& w, const TScoreRow& r) {
    w.exec_params(
        "INSERT INTO scores (difficulty, name, country, score, created_at, submission_id) "
        "VALUES ($1, $2, $3, $4, $5, NULLIF($6, ''))",
        r.Difficulty, r.Name, r.Country, r.Score, r.CreatedAt, r.SubmissionId);
  }

  // Runs fn in a transaction on a pooled connection; fn commits what it changes. A broken
  // connection is replaced once, so a database restart costs one failed request at most.
  template <typename Fn>
  void Run(Fn&& fn) {
    std::unique_ptr<pqxx::connection> c = Take();
    try {
      pqxx::work w(*c);
      fn(w);
    } catch (const pqxx::broken_connection&) {
      try {
        c = std::make_unique<pqxx::connection>(url_);
      } catch (...) {
      }
      Give(std::move(c));
      throw std::runtime_error("lost the connection to the PostgreSQL database");
    } catch (...) {
      Give(std::move(c));
      throw;
    }
    Give(std::move(c));
  }

  std::unique_ptr<pqxx::connection> Take() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return !idle_.empty(); });
    auto c = std::move(idle_.back());
    idle_.pop_back();
    return c;
  }

  void Give(std::unique_ptr<pqxx::connection> c) {
    {
      std::lock_guard lock(mutex_);
      idle_.push_back(std::move(c));
    }
    freed_.notify_one();
  }

  void Migrate() {
    Run([&](pqxx::work& w) {
      w.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
      w.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
      const pqxx::result r = w.exec("SELECT version FROM schema_version");
      const int have = r.empty() ? 0 : r[0][0].as<int>();
      const int want = int(std::size(kMigrations));
      if (have > want)
        throw std::runtime_error("the database was made by a newer pdscores (schema " +
                                 std::to_string(have) + ")");
      for (int v = have; v < want; ++v) w.exec(kMigrations[v]);
      w.exec("DELETE FROM schema_version");
      w.exec_params("INSERT INTO schema_version (version) VALUES ($1)", want);
      w.commit();
    });
  }

  const std::string url_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<pqxx::connection>> idle_;
};

}  // namespace

std::unique_ptr<TScoreStore> OpenPostgresStore(const std::string& url, int connections) {
  return std::make_unique<TPostgresStore>(url, connections);
}

}  // namespace pd::scores
