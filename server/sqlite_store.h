#pragma once
#include "score_store.h"

namespace pd::scores {

// The embedded default: one SQLite file in WAL mode, one connection behind a lock (SQLite
// writes one at a time anyway; the table page is served from a cache).
std::unique_ptr<TScoreStore> OpenSqliteStore(const std::string& path);

}  // namespace pd::scores
