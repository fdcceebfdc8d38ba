#include "sqlite_store.h"

#include <sqlite3.h>

#include <mutex>
#include <optional>
#include <stdexcept>

namespace pd::scores {
namespace {

// Each entry moves the schema one version up; a new version is appended, never edited.
constexpr const char* kMigrations[] = {
    // 1: scores and the nonces of version queries.
    "CREATE TABLE scores ("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  difficulty INTEGER NOT NULL CHECK (difficulty BETWEEN 0 AND 2),"
    "  name TEXT NOT NULL,"
    "  country TEXT NOT NULL,"
    "  score INTEGER NOT NULL CHECK (score >= 0),"
    "  created_at INTEGER NOT NULL);"
    "CREATE INDEX scores_rank ON scores (difficulty, score DESC, created_at, id);"
    "CREATE TABLE nonces ("
    "  nonce TEXT PRIMARY KEY,"
    "  expires_at INTEGER NOT NULL,"
    "  used INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX nonces_expiry ON nonces (expires_at);",
    // 2: the one row the health check writes.
    "CREATE TABLE health (id INTEGER PRIMARY KEY CHECK (id = 1), checked_at INTEGER NOT NULL,"
    "  checks INTEGER NOT NULL);",
    // 3: the game's id of each score, so that a score sent again is stored once.
    "ALTER TABLE scores ADD COLUMN submission_id TEXT;"
    "CREATE UNIQUE INDEX scores_submission ON scores (submission_id);",
};

// Owns one prepared statement. The constructor throws if the SQL does not compile, and the
// destructor finalizes it. Copying is deleted so the statement is finalized only once. Bind
// returns the statement so calls can chain; parameters count from 1 and columns from 0, as SQLite
// numbers them.
class TStatement {
 public:
  TStatement(sqlite3* db, const char* sql) : db_(db) {
    // Only the first statement of sql is prepared, because the tail pointer is discarded. SQL
    // holding several statements goes through Exec instead.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("sqlite prepare: ") + sqlite3_errmsg(db));
  }
  ~TStatement() { sqlite3_finalize(stmt_); }
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;

  TStatement& Bind(int i, int64_t v) {
    Check(sqlite3_bind_int64(stmt_, i, v));
    return *this;
  }
  TStatement& Bind(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so v may be gone before Step runs. The explicit
    // size keeps any NUL bytes inside the string.
    Check(sqlite3_bind_text(stmt_, i, v.data(), int(v.size()), SQLITE_TRANSIENT));
    return *this;
  }
  // True while a row is there.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Any result other than ROW or DONE, such as a constraint failure or a busy timeout, becomes
    // an exception carrying the connection's message.
    throw std::runtime_error(std::string("sqlite step: ") + sqlite3_errmsg(db_));
  }
  int64_t Int(int col) { return sqlite3_column_int64(stmt_, col); }
  std::string Text(int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    // A NULL column yields a null pointer and reads as an empty string. The byte count is taken
    // after the text call, so it is the length of the returned text.
    return p ? std::string(p, size_t(sqlite3_column_bytes(stmt_, col))) : std::string();
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) throw std::runtime_error(std::string("sqlite bind: ") + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// ReadRow reads these columns by position, so their order must match its reads. COALESCE turns a
// NULL submission id back into the empty string that InsertRow stores as NULL.
constexpr const char* kRowColumns = "id, difficulty, name, country, score, created_at, COALESCE(submission_id, '')";

TScoreRow ReadRow(TStatement& s) {
  return TScoreRow{s.Int(0), int(s.Int(1)), s.Text(2), s.Text(3), s.Int(4), s.Int(5), s.Text(6)};
}

class TSqliteStore final : public TScoreStore {
 public:
  explicit TSqliteStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
      // A failed open may still leave a handle that carries the error text; with no handle at all,
      // the failure is allocation. The handle is closed in both cases before the throw.
      const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw std::runtime_error("cannot open the SQLite database: " + why);
    }
    sqlite3_busy_timeout(db_, 5000);  // an admin command may hold the file for a moment
    Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
    Migrate();
  }
  ~TSqliteStore() override { sqlite3_close(db_); }

  // The nonce is the primary key, so issuing one twice makes Step throw. used starts at 0 from the
  // column default.
  void IssueNonce(const std::string& nonce, int64_t expiresAt) override {
    std::lock_guard lock(mutex_);
    TStatement(db_, "INSERT INTO nonces (nonce, expires_at) VALUES (?1, ?2)")
        .Bind(1, nonce).Bind(2, expiresAt).Step();
  }

  // The checks run in a fixed order inside one IMMEDIATE transaction: unknown nonce, spent nonce,
  // expired nonce (an expiry equal to now counts as expired), then a clash of submission ids.
  // Every early return rolls back, so the nonce stays unspent. Example: the game resends a stored
  // score with a fresh nonce. SameAsStored gives true, the nonce is spent, no second row is
  // written, and AlreadyStored comes back.
  TSubmitResult SubmitScore(const TScoreRow& row, const std::string& nonce, int64_t now) override {
    std::lock_guard lock(mutex_);
    TTransaction tx(*this);
    TStatement find(db_, "SELECT expires_at, used FROM nonces WHERE nonce = ?1");
    if (!find.Bind(1, nonce).Step()) return TSubmitResult::NonceUnknown;
    if (find.Int(1) != 0) return TSubmitResult::NonceUsed;
    if (find.Int(0) <= now) return TSubmitResult::NonceExpired;
    const std::optional<bool> same = SameAsStored(row);
    // An optional equals false only when it holds false, so a row with no stored match passes on.
    if (same == false) return TSubmitResult::SubmissionIdReused;
    TStatement(db_, "UPDATE nonces SET used = 1 WHERE nonce = ?1").Bind(1, nonce).Step();
    if (!same) InsertRow(row);
    tx.Commit();
    // By this point same is either empty (Stored) or holds true, because the false case returned
    // above. The conditional tests whether it holds a value.
    return same ? TSubmitResult::AlreadyStored : TSubmitResult::Stored;
  }

  // The comparison is strict, so a nonce expiring exactly at before is kept.
  void PruneNonces(int64_t before) override {
    std::lock_guard lock(mutex_);
    TStatement(db_, "DELETE FROM nonces WHERE expires_at < ?1").Bind(1, before).Step();
  }

  // Equal scores go to the earlier created_at, then the lower id. This order follows the columns
  // of the scores_rank index.
  std::vector<TScoreRow> Top(int difficulty, int limit) override {
    return Rows("WHERE difficulty = ?1 ORDER BY score DESC, created_at, id LIMIT ?2",
                difficulty, limit);
  }

  std::vector<TScoreRow> Recent(int difficulty, int limit) override {
    // Rows always binds ?1 and ?2, and binding an index the SQL lacks is an error. The
    // every-difficulty form therefore still names ?1, and ?1 < 0 holds for each row.
    if (difficulty < 0) return Rows("WHERE ?1 < 0 ORDER BY id DESC LIMIT ?2", difficulty, limit);
    return Rows("WHERE difficulty = ?1 ORDER BY id DESC LIMIT ?2", difficulty, limit);
  }

  bool Delete(int64_t id) override {
    std::lock_guard lock(mutex_);
    TStatement(db_, "DELETE FROM scores WHERE id = ?1").Bind(1, id).Step();
    // sqlite3_changes reports the last statement on this connection. The lock is still held, so no
    // other statement can run in between.
    return sqlite3_changes(db_) > 0;
  }

  // With -1 the filter passes every row, and a negative LIMIT sets no upper bound in SQLite. Every
  // score therefore comes back, in id order.
  std::vector<TScoreRow> All() override { return Rows("WHERE ?1 < 0 ORDER BY id LIMIT ?2", -1, -1); }

  // The whole list is one transaction. A row whose submission id is stored with other values
  // throws and undoes every row added before it. A row matching a stored one, including one added
  // earlier in this same list, is skipped and not counted. A row with no id is always inserted.
  size_t Import(const std::vector<TScoreRow>& rows) override {
    std::lock_guard lock(mutex_);
    TTransaction tx(*this);
    size_t added = 0;
    for (const TScoreRow& r : rows) {
      const std::optional<bool> same = SameAsStored(r);
      if (same == false) throw std::runtime_error(ImportConflict(r));
      if (same) continue;
      InsertRow(r);
      ++added;
    }
    tx.Commit();
    return added;
  }

  void CheckWritable(int64_t now) override {
    std::lock_guard lock(mutex_);
    // The count changes every time: SQLite writes nothing for a row updated to what it was.
    TStatement(db_,
               "INSERT INTO health (id, checked_at, checks) VALUES (1, ?1, 1) "
               "ON CONFLICT (id) DO UPDATE SET checked_at = excluded.checked_at, checks = health.checks + 1")
        .Bind(1, now).Step();
  }

  int SchemaVersion() override {
    std::lock_guard lock(mutex_);
    return ReadVersion();
  }

 private:
  // Rolls back unless committed, so a throw or an early return leaves nothing behind.
  class TTransaction {
   public:
    // IMMEDIATE takes the write lock at BEGIN, so no other connection can write between the checks
    // and the writes made here.
    explicit TTransaction(TSqliteStore& s) : s_(s) { s_.Exec("BEGIN IMMEDIATE"); }
    ~TTransaction() {
      // sqlite3_exec is called directly, not Exec, so the destructor never throws while another
      // exception unwinds. Its result is ignored.
      if (!done_) sqlite3_exec(s_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit() {
      s_.Exec("COMMIT");
      // done_ is set only after COMMIT succeeds. If COMMIT throws, the destructor still attempts
      // the rollback.
      done_ = true;
    }

   private:
    TSqliteStore& s_;
    bool done_ = false;
  };

  void Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      // The message is copied before sqlite3_free releases it.
      const std::string why = err ? err : "unknown error";
      sqlite3_free(err);
      throw std::runtime_error("sqlite: " + why);
    }
  }

  // Nothing when no score of the row's submission id is stored (or it has none); else whether
  // the stored one is this same score.
  std::optional<bool> SameAsStored(const TScoreRow& r) {
    if (r.SubmissionId.empty()) return std::nullopt;
    TStatement s(db_, "SELECT difficulty, name, country, score FROM scores WHERE submission_id = ?1");
    if (!s.Bind(1, r.SubmissionId).Step()) return std::nullopt;
    // created_at is not compared, so a resend carrying a later time still counts as the same
    // score.
    return s.Int(0) == r.Difficulty && s.Text(1) == r.Name && s.Text(2) == r.Country && s.Int(3) == r.Score;
  }

  void InsertRow(const TScoreRow& r) {
    // NULLIF stores an empty id as NULL. A SQLite unique index allows any number of NULLs, so
    // scores without an id never clash.
    TStatement(db_,
               "INSERT INTO scores (difficulty, name, country, score, created_at, submission_id) "
               "VALUES (?1, ?2, ?3, ?4, ?5, NULLIF(?6, ''))")
        .Bind(1, r.Difficulty).Bind(2, r.Name).Bind(3, r.Country).Bind(4, r.Score)
        .Bind(5, r.CreatedAt).Bind(6, r.SubmissionId).Step();
  }

  std::vector<TScoreRow> Rows(const std::string& tail, int64_t difficulty, int64_t limit) {
    std::lock_guard lock(mutex_);
    const std::string sql = std::string("SELECT ") + kRowColumns + " FROM scores " + tail;
    TStatement s(db_, sql.c_str());
    s.Bind(1, difficulty).Bind(2, limit);
    std::vector<TScoreRow> rows;
    while (s.Step()) rows.push_back(ReadRow(s));
    return rows;
  }

  int ReadVersion() {
    TStatement s(db_, "SELECT version FROM schema_version");
    // With no row, as in a new file, the version reads as 0.
    return s.Step() ? int(s.Int(0)) : 0;
  }

  void Migrate() {
    std::lock_guard lock(mutex_);
    // This table is created before the transaction begins, so ReadVersion always finds a table,
    // even in a new file.
    Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    TTransaction tx(*this);
    const int have = ReadVersion();
    const int want = int(std::size(kMigrations));
    // The throw rolls back the transaction before any migration has run.
    if (have > want)
      throw std::runtime_error("the database was made by a newer pdscores (schema " +
                               std::to_string(have) + ")");
    // Only the missing entries run, in order. A file at version 2 gets kMigrations[2] alone; a new
    // file gets all three and ends at 3.
    for (int v = have; v < want; ++v) Exec(kMigrations[v]);
    // The table is cleared first so it always holds exactly one row.
    Exec("DELETE FROM schema_version");
    TStatement(db_, "INSERT INTO schema_version (version) VALUES (?1)").Bind(1, want).Step();
    tx.Commit();
  }

  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};

}  // namespace

// A failure to open or migrate reaches the caller as std::runtime_error thrown by the constructor.
std::unique_ptr<TScoreStore> OpenSqliteStore(const std::string& path) {
  return std::make_unique<TSqliteStore>(path);
}

}  // namespace pd::scores
