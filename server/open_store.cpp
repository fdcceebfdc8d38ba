#include "pg_store.h"
#include "score_store.h"
#include "sqlite_store.h"

#include <algorithm>
#include <stdexcept>

namespace pd::scores {

std::unique_ptr<TScoreStore> OpenStore(const std::string& url, int workers) {
  TStoreOptions options;
  // One connection per HTTP worker, so no worker waits for another's query.
  options.Connections = std::max(1, workers);
  return OpenStore(url, options);
}

std::unique_ptr<TScoreStore> OpenStore(const std::string& url, const TStoreOptions& options) {
  if (url.rfind("sqlite:", 0) == 0) {
    // substr(7) drops the "sqlite:" prefix, so "sqlite:scores.db" opens scores.db; the SQLite
    // store is given none of the pool or timeout options.
    const std::string path = url.substr(7);
    if (path.empty()) throw std::runtime_error("sqlite: needs a file name (sqlite:scores.db)");
    return OpenSqliteStore(path);
  }
  if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0)
    return OpenPostgresStore(url, options);
  throw std::runtime_error("--db takes sqlite:PATH or postgresql://...");
}

}  // namespace pd::scores
