#pragma once
#include "score_store.h"

#include <string>

namespace pd::scores {

// The libpq address (a postgresql:// URI or "key=value ..." text) rewritten as key=value text
// with the options' timeouts added: connect_timeout, statement_timeout through "options" (after any the
// address already has), and application_name "pdscores" unless the address names one. Throws
// std::runtime_error for an address libpq cannot read, without repeating it (it may hold a
// password).
std::string PostgresConninfo(const std::string& address, const TStoreOptions& options);

}  // namespace pd::scores
