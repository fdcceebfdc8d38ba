/*
 * Rebuilds a libpq address as key=value text. libpq parses the address, and each keyword that has
 * a value is copied back quoted, except options, application_name and connect_timeout. Those three
 * are rebuilt from the address and the store options.
 */
#include "pg_address.h"

#include <libpq-fe.h>

#include <memory>
#include <stdexcept>

namespace pd::scores {
namespace {

// A value in single quotes, as libpq reads key=value text.
std::string Quoted(const std::string& value) {
  std::string q = "'";
  for (const char c : value) {
    // Quotes and backslashes get a backslash before them, so O'Neil becomes 'O\'Neil'.
    if (c == '\'' || c == '\\') q += '\\';
    q += c;
  }
  return q + "'";
}

}  // namespace

std::string PostgresConninfo(const std::string& address, const TStoreOptions& store) {
  char* error = nullptr;
  std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> parsed(
      PQconninfoParse(address.c_str(), &error), PQconninfoFree);
  if (!parsed) {
    PQfreemem(error);  // it may quote the address
    throw std::runtime_error("the PostgreSQL address cannot be read");
  }
  std::string options, applicationName = "pdscores", text;
  // The parsed array ends at the entry whose keyword is null; keywords without a value are
  // skipped.
  for (const PQconninfoOption* o = parsed.get(); o->keyword; ++o) {
    if (!o->val) continue;
    const std::string key = o->keyword;
    if (key == "options") options = o->val;
    else if (key == "application_name") applicationName = o->val;
    else if (key != "connect_timeout") text += key + "=" + Quoted(o->val) + " ";
  }
  // Appended after any options the address has: "-c search_path=x" with 30 seconds becomes "-c
  // search_path=x -c statement_timeout=30s".
  if (store.StatementTimeoutSeconds > 0)
    options += (options.empty() ? "" : " ") + std::string("-c statement_timeout=") +
               std::to_string(store.StatementTimeoutSeconds) + "s";
  if (!options.empty()) text += "options=" + Quoted(options) + " ";
  text += "application_name=" + Quoted(applicationName);
  if (store.ConnectTimeoutSeconds > 0)
    text += " connect_timeout=" + std::to_string(store.ConnectTimeoutSeconds);
  return text;
}

}  // namespace pd::scores
