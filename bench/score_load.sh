#!/usr/bin/env bash
# A bounded load run of pdscores on loopback: table pages (wrk, 10 s, and pdscores_load, a fixed
# count), the spread of table latencies over 50 and over 500 keep-alive clients (wrk, 10 s
# each), and the game's submission round trips (pdscores_load, a fixed count), on SQLite and,
# when PostgreSQL is installed, on a temporary PostgreSQL cluster. Everything stops by itself.
#
#   bench/score_load.sh [BUILD_DIR] [sqlite|postgresql|both]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
which=${2:-both}
pdscores=$build/bin/pdscores
load=$build/bench/pdscores_load

run_one() {  # $1: database address, $2: label
  local dir port pid
  dir=$(mktemp -d)
  # Every load client comes from 127.0.0.1: no per-address connection limit here.
  "$pdscores" --listen 127.0.0.1:0 --db "$1" --threads 8 --submits-per-minute 0 \
    --versions-per-minute 0 --max-connections-per-client 0 >"$dir/out" 2>"$dir/log" &
  pid=$!
  for _ in $(seq 50); do
    port=$(grep -o '127.0.0.1:[0-9]*' "$dir/out" 2>/dev/null | cut -d: -f2 || true)
    [ -n "$port" ] && break
    sleep 0.1
  done
  if [ -z "$port" ]; then cat "$dir/log"; kill "$pid"; exit 1; fi
  echo "== $2 (pdscores on 127.0.0.1:$port)"
  # Fill the tables first: every page then shows its hundred rows.
  "$load" --port "$port" --mode submit --requests 3000 --connections 4 >/dev/null
  echo "table page, wrk 10 s, 8 connections:"
  wrk -t2 -c8 -d10s --latency "http://127.0.0.1:$port/cgi/version.pl?prg=PlotDefender&show&type=1" |
    grep -E "Requests/sec|^ +(50|99)%" | sed 's/^ */  /'
  # Fairness: wrk leaves a request it gave up on (2 s) out of its percentiles, so its timeouts
  # are printed too; pdscores_load waits for every answer (up to 10 s) and counts each one, as
  # fast as it can, and then paced for 5 s at 5,000 and 15,000 requests a second from one event
  # loop (latency counted from when each request was due; up to 5 s).
  for clients in 50 500; do
    echo "table page, wrk 10 s, $clients keep-alive clients:"
    wrk -t2 -c"$clients" -d10s --latency "http://127.0.0.1:$port/cgi/version.pl?prg=PlotDefender&show&type=1" |
      grep -E "Requests/sec|^ +(50|90|99)%|Socket errors|Non-2xx" | sed 's/^ */  /'
  done
  for clients in 8 50 500; do
    "$load" --port "$port" --mode table --requests 50000 --connections "$clients" | sed 's/^/  /'
  done
  for run in "50 5000" "500 5000" "500 15000"; do
    read -r clients rate <<<"$run"
    "$load" --port "$port" --mode table --requests $((rate * 5)) --connections "$clients" --rate "$rate" |
      sed 's/^/  /' || true
  done
  "$load" --port "$port" --mode submit --requests 10000 --connections 8 | sed 's/^/  /'
  kill "$pid"
  wait "$pid" || true
  rm -rf "$dir"
}

if [ "$which" != postgresql ]; then
  db=$(mktemp -d)
  run_one "sqlite:$db/scores.db" "SQLite"
  rm -rf "$db"
fi
if [ "$which" != sqlite ] && command -v pg_virtualenv >/dev/null; then
  export -f run_one
  export pdscores load
  pg_virtualenv bash -c 'run_one "postgresql://" "PostgreSQL"'
fi
