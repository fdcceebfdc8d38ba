#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pd::scores {

// One stored score. Name and country are UTF-8 (converted from the game's code page 1251 when
// the score arrives, so every store, page and export speaks one encoding).
struct TScoreRow {
  int64_t Id = 0;
  int Difficulty = 0;
  std::string Name;
  std::string Country;
  int64_t Score = 0;
  int64_t CreatedAt = 0;  // Unix seconds
  // The game's own id of the score, the same in every attempt to send it (empty from older
  // games and older exports): a second attempt of a stored score is known by it.
  std::string SubmissionId;
};

// Why an import stops: a score of the file has a submission id the store holds for another.
inline std::string ImportConflict(const TScoreRow& r) {
  return "the submission id " + r.SubmissionId + " is stored with another score; nothing was imported";
}

// AlreadyStored: this submission id came before with the same score, which is kept once;
// SubmissionIdReused: it came before with another score.
enum class TSubmitResult { Stored, NonceUnknown, NonceExpired, NonceUsed, AlreadyStored, SubmissionIdReused };

// The database did not answer in time, or the connection to it is lost: the request may be
// tried again later (the service answers 503). Other failures are plain std::exception.
class TStoreUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where scores and nonces live. Every method is safe to call from several threads; a store
// shared by several service instances (PostgreSQL) keeps the nonces there too, so any instance
// accepts a nonce another one issued. Errors are thrown as std::exception and never reach a
// client.
class TScoreStore {
 public:
  virtual ~TScoreStore() = default;

  // Remembers a fresh nonce until expiresAt.
  virtual void IssueNonce(const std::string& nonce, int64_t expiresAt) = 0;
  // In one transaction: the nonce must be known, unexpired at now and unused; it is marked
  // used and the score stored, unless a score of the same submission id is stored already
  // (AlreadyStored when it is this same score: the nonce is used and nothing else changes).
  // Anything else changes nothing.
  virtual TSubmitResult SubmitScore(const TScoreRow& score, const std::string& nonce,
                                    int64_t now) = 0;
  // Forgets nonces that expired before `before` (a used one is refused as unknown afterwards).
  virtual void PruneNonces(int64_t before) = 0;

  // Best first: higher score, then the earlier one, then the lower id.
  virtual std::vector<TScoreRow> Top(int difficulty, int limit) = 0;
  // Newest first, for moderation; difficulty < 0 lists all.
  virtual std::vector<TScoreRow> Recent(int difficulty, int limit) = 0;
  virtual bool Delete(int64_t id) = 0;

  // Every score in id order, and adding scores kept from another store (new ids, one
  // transaction: all or nothing). A score whose submission id is stored already with the same
  // fields is skipped, as a game sending it again would be told it is stored; one stored with
  // other fields throws, and nothing is added. Returns how many were added.
  virtual std::vector<TScoreRow> All() = 0;
  virtual size_t Import(const std::vector<TScoreRow>& rows) = 0;

  // A real write, committed, of one row kept for the purpose: throws when the database cannot
  // take writes (a full disk, a read-only file or database, a lost connection).
  virtual void CheckWritable(int64_t now) = 0;

  // The schema version the store is at after opening (it migrates itself on open).
  virtual int SchemaVersion() = 0;

  // Rate limits that every instance on this store shares: takes a token from the client's
  // bucket (`bucket` names the limit, `client` is the RateLimitKey) holding at most `burst`,
  // refilled at perMinute by the store's own clock, the one all instances share. Nothing
  // (std::nullopt) when the store keeps no buckets: then each instance counts in its memory.
  virtual std::optional<bool> TakeSharedToken(std::string_view /*bucket*/, const std::string& /*client*/,
                                              double /*perMinute*/, double /*burst*/) {
    return std::nullopt;
  }
  // Forgets the shared buckets untouched for idleMs (full again by then).
  virtual void PruneSharedBuckets(int64_t /*idleMs*/) {}
};

// How a store is opened. The connections and timeouts concern PostgreSQL only.
struct TStoreOptions {
  int Connections = 8;               // the pool: at most this many statements at once
  int ConnectTimeoutSeconds = 5;     // opening a connection (0: no limit)
  int StatementTimeoutSeconds = 5;   // one statement, and a transaction a second more (0: none)
};

// "sqlite:PATH" or "postgresql://..." (also "postgres://..."); a PostgreSQL store keeps one
// connection for each of `workers` threads. Throws std::runtime_error with a message that
// never repeats the address (it may carry a password).
std::unique_ptr<TScoreStore> OpenStore(const std::string& url, int workers = 8);
std::unique_ptr<TScoreStore> OpenStore(const std::string& url, const TStoreOptions& options);

}  // namespace pd::scores
