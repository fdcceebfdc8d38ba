#pragma once
#include "score_store.h"

namespace pd::scores {

// PostgreSQL through libpqxx, for several service instances sharing one database: a small
// pool of connections, the nonces and rate limits in the database so any instance accepts any
// nonce and counts every client's requests to all of them; statements that outlast the
// options' timeouts fail with TStoreUnavailable instead of holding a request.
std::unique_ptr<TScoreStore> OpenPostgresStore(const std::string& url, const TStoreOptions& options);

}  // namespace pd::scores
