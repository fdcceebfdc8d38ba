#!/usr/bin/env bash
# Runs a command with PDSCORES_TEST_PG pointing at a PostgreSQL database in a temporary
# cluster that exists only for this run (pg_virtualenv from postgresql-common; it listens on
# the loopback interface only and is dropped afterwards). Exit 77 (skipped) without PostgreSQL.
set -euo pipefail
if ! command -v pg_virtualenv >/dev/null || ! ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1; then
  echo "PostgreSQL is not installed: skipped"
  exit 77
fi
# pg_virtualenv exports PGHOST, PGPORT, PGUSER, PGPASSWORD and PGDATABASE; an empty libpq
# address takes them all.
exec pg_virtualenv env PDSCORES_TEST_PG="postgresql://" "$@"
