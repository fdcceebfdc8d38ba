#include "pg_store.h"

#include "pg_address.h"

#include <pqxx/pqxx>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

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
    // 4: the rate limits every instance shares. Unlogged: a crash may forget them, which
    // costs nothing, and their writes skip the write-ahead log.
    "CREATE UNLOGGED TABLE rate_buckets ("
    "  bucket TEXT NOT NULL,"
    "  client TEXT NOT NULL,"
    "  tokens DOUBLE PRECISION NOT NULL,"
    "  last_ms BIGINT NOT NULL,"
    "  taken BOOLEAN NOT NULL,"
    "  PRIMARY KEY (bucket, client));",
};

// A token bucket in one statement, by the database's clock (every instance shares it, to the
// millisecond): refill by the time passed since the bucket was last touched (excluded.last_ms
// is now; never negative), take a token when there is a whole one, and say whether it was
// taken. The row lock makes instances take turns on one client.
constexpr const char* kTakeToken =
    "INSERT INTO rate_buckets AS b (bucket, client, tokens, last_ms, taken) "
    "VALUES ($1, $2, $4::float8 - 1, (extract(epoch FROM now()) * 1000)::bigint, TRUE) "
    "ON CONFLICT (bucket, client) DO UPDATE SET "
    "  tokens = LEAST($4::float8, b.tokens + GREATEST(0, excluded.last_ms - b.last_ms) * $3::float8 / 60000) - "
    "    CASE WHEN LEAST($4::float8, b.tokens + GREATEST(0, excluded.last_ms - b.last_ms) * $3::float8 / 60000) >= 1 "
    "    THEN 1 ELSE 0 END,"
    "  last_ms = GREATEST(b.last_ms, excluded.last_ms),"
    "  taken = LEAST($4::float8, b.tokens + GREATEST(0, excluded.last_ms - b.last_ms) * $3::float8 / 60000) >= 1 "
    "RETURNING taken";

// SQLSTATE of a statement the server cancelled: statement_timeout ran out (or an operator
// cancelled it).
constexpr const char* kQueryCanceled = "57014";

// Any number that the instances agree on: it serialises their migrations.
constexpr int64_t kMigrationLock = 0x706473636f726573;  // "pdscores"

constexpr const char* kSelectRows =
    "SELECT id, difficulty, name, country, score, created_at, COALESCE(submission_id, '') FROM scores ";

std::vector<TScoreRow> ReadRows(const pqxx::result& r) {
  std::vector<TScoreRow> rows;
  rows.reserve(r.size());
  for (const auto& f : r)
    rows.push_back(TScoreRow{f[0].as<int64_t>(), f[1].as<int>(), f[2].as<std::string>(),
                             f[3].as<std::string>(), f[4].as<int64_t>(), f[5].as<int64_t>(), f[6].as<std::string>()});
  return rows;
}

class TPostgresStore final : public TScoreStore {
 public:
  TPostgresStore(const std::string& url, const TStoreOptions& options)
      : conninfo_(PostgresConninfo(url, options)),
        // A statement the server's own timeout should have ended gets a second more before
        // the connection is dropped (a stopped or unreachable server cancels nothing).
        deadline_(options.StatementTimeoutSeconds > 0 ? std::chrono::seconds(options.StatementTimeoutSeconds + 1)
                                                      : std::chrono::seconds(0)) {
    for (int i = 0; i < std::max(1, options.Connections); ++i) idle_.push_back(Connect());
    if (deadline_.count() > 0) watchdog_ = std::thread([this] { CutLateStatements(); });
    try {
      Migrate();
    } catch (...) {
      StopWatchdog();
      throw;
    }
  }

  ~TPostgresStore() override { StopWatchdog(); }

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
      const std::optional<bool> same = SameAsStored(w, row);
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

  size_t Import(const std::vector<TScoreRow>& rows) override {
    size_t added = 0;
    Run([&](pqxx::work& w) {
      for (const TScoreRow& r : rows) {
        const std::optional<bool> same = SameAsStored(w, r);
        if (same == false) throw std::runtime_error(ImportConflict(r));
        if (same) continue;
        Insert(w, r);
        ++added;
      }
      w.commit();
    });
    return added;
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

  std::optional<bool> TakeSharedToken(std::string_view bucket, const std::string& client, double perMinute,
                                      double burst) override {
    bool taken = false;
    Run([&](pqxx::work& w) {
      taken = w.exec_params(kTakeToken, std::string(bucket), client, perMinute, burst)[0][0].as<bool>();
      w.commit();
    });
    return taken;
  }

  void PruneSharedBuckets(int64_t idleMs) override {
    Run([&](pqxx::work& w) {
      w.exec_params("DELETE FROM rate_buckets WHERE last_ms < (extract(epoch FROM now()) * 1000)::bigint - $1",
                    idleMs);
      w.commit();
    });
  }

 private:
  // Nothing when no score of the row's submission id is stored (or it has none); else whether
  // the stored one is this same score.
  static std::optional<bool> SameAsStored(pqxx::work& w, const TScoreRow& r) {
    if (r.SubmissionId.empty()) return std::nullopt;
    const pqxx::result s = w.exec_params(
        "SELECT difficulty, name, country, score FROM scores WHERE submission_id = $1", r.SubmissionId);
    if (s.empty()) return std::nullopt;
    return s[0][0].as<int>() == r.Difficulty && s[0][1].as<std::string>() == r.Name &&
           s[0][2].as<std::string>() == r.Country && s[0][3].as<int64_t>() == r.Score;
  }

  static void Insert(pqxx::work& w, const TScoreRow& r) {
    w.exec_params(
        "INSERT INTO scores (difficulty, name, country, score, created_at, submission_id) "
        "VALUES ($1, $2, $3, $4, $5, NULLIF($6, ''))",
        r.Difficulty, r.Name, r.Country, r.Score, r.CreatedAt, r.SubmissionId);
  }

  std::unique_ptr<pqxx::connection> Connect() {
    try {
      return std::make_unique<pqxx::connection>(conninfo_);
    } catch (const std::exception&) {
      // libpq's message may quote the address, password and all.
      throw TStoreUnavailable("cannot connect to the PostgreSQL database");
    }
  }

  // Runs fn in a transaction on a pooled connection; fn commits what it changes. A connection
  // that broke, or was dropped for not answering in time, is made anew by the next request, so
  // a database restart or a stall costs the requests under way and no more. Those fail with
  // TStoreUnavailable, as does waiting past the deadline for a free connection.
  template <typename Fn>
  void Run(Fn&& fn) {
    std::unique_ptr<pqxx::connection> c = Take();
    if (!c) {
      try {
        c = Connect();
      } catch (...) {
        Give(nullptr);
        throw;
      }
    }
    const uint64_t watch = Watch(c->sock());
    try {
      pqxx::work w(*c);
      fn(w);
    } catch (const pqxx::sql_error& e) {
      const bool cut = Unwatch(watch);
      const bool canceled = e.sqlstate() == kQueryCanceled;
      Give(cut || !c->is_open() ? nullptr : std::move(c));
      if (cut) throw TStoreUnavailable(NoAnswer());
      if (canceled) throw TStoreUnavailable("a PostgreSQL statement ran past the statement timeout");
      throw;
    } catch (const pqxx::broken_connection&) {
      Give(nullptr);
      throw TStoreUnavailable(Unwatch(watch) ? NoAnswer() : "lost the connection to the PostgreSQL database");
    } catch (const pqxx::in_doubt_error&) {
      Give(nullptr);
      throw TStoreUnavailable(Unwatch(watch) ? NoAnswer() : "lost the connection to the PostgreSQL database while committing");
    } catch (...) {
      const bool cut = Unwatch(watch);
      Give(cut || !c->is_open() ? nullptr : std::move(c));
      if (cut) throw TStoreUnavailable(NoAnswer());
      throw;
    }
    Give(Unwatch(watch) ? nullptr : std::move(c));
  }

  std::string NoAnswer() const {
    return "the PostgreSQL database did not answer within " + std::to_string(deadline_.count()) +
           " s; the connection was dropped";
  }

  // A free connection (null: one to make anew), waiting for one at most as long as a
  // statement may take.
  std::unique_ptr<pqxx::connection> Take() {
    std::unique_lock lock(mutex_);
    const auto free = [&] { return !idle_.empty(); };
    if (deadline_.count() == 0) {
      freed_.wait(lock, free);
    } else if (!freed_.wait_for(lock, deadline_, free)) {
      throw TStoreUnavailable("no PostgreSQL connection came free within " + std::to_string(deadline_.count()) +
                              " s");
    }
    auto c = std::move(idle_.back());
    idle_.pop_back();
    return c;
  }

  // Statements under way, by socket: one past its deadline has its socket shut down, which
  // ends the wait in libpq at once (a stopped server would otherwise hold it for ever).
  uint64_t Watch(int socket) {
    if (deadline_.count() == 0 || socket < 0) return 0;
    std::lock_guard lock(watchMutex_);
    watched_[++lastWatch_] = TWatched{socket, std::chrono::steady_clock::now() + deadline_, false};
    return lastWatch_;
  }

  // Ends the watch; true when the socket was shut down meanwhile.
  bool Unwatch(uint64_t watch) {
    if (watch == 0) return false;
    std::lock_guard lock(watchMutex_);
    const auto it = watched_.find(watch);
    if (it == watched_.end()) return false;
    const bool cut = it->second.Cut;
    watched_.erase(it);
    return cut;
  }

  void CutLateStatements() {
    std::unique_lock lock(watchMutex_);
    while (!stopping_) {
      watchWake_.wait_for(lock, std::chrono::milliseconds(100));
      const auto now = std::chrono::steady_clock::now();
      for (auto& [id, w] : watched_) {
        if (w.Cut || now < w.Deadline) continue;
        shutdown(w.Socket, SHUT_RDWR);  // still open: the connection is closed only after Unwatch
        w.Cut = true;
      }
    }
  }

  void StopWatchdog() {
    if (!watchdog_.joinable()) return;
    {
      std::lock_guard lock(watchMutex_);
      stopping_ = true;
    }
    watchWake_.notify_all();
    watchdog_.join();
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

  struct TWatched {
    int Socket;
    std::chrono::steady_clock::time_point Deadline;
    bool Cut;
  };

  const std::string conninfo_;
  const std::chrono::seconds deadline_;  // 0: statements take as long as they take
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<pqxx::connection>> idle_;

  std::mutex watchMutex_;
  std::condition_variable watchWake_;
  std::map<uint64_t, TWatched> watched_;
  uint64_t lastWatch_ = 0;
  bool stopping_ = false;
  std::thread watchdog_;
};

}  // namespace

std::unique_ptr<TScoreStore> OpenPostgresStore(const std::string& url, const TStoreOptions& options) {
  return std::make_unique<TPostgresStore>(url, options);
}

}  // namespace pd::scores
