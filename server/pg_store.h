#pragma once
#include "score_store.h"

namespace pd::scores {

// PostgreSQL through libpqxx, for several service instances sharing one database: a small
// pool of connections, the nonces in the database so any instance accepts any nonce.
std::unique_ptr<TScoreStore> OpenPostgresStore(const std::string& url, int connections);

}  // namespace pd::scores
