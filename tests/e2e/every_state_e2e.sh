#!/usr/bin/env bash
# Every screen state entered the way the game enters it (pdsnap --state N) and run for five
# seconds of game time in the built game folder: none may end in the fatal-error path, e.g.
# for a picture the archives do not hold. pdsnap's last line names the state it ended in.
set -u
game_dir=$(cd "$1" && pwd)
pdsnap=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$game_dir"/. "$work/game"
failed=0
for state in $(seq 0 32); do
  out=$("$pdsnap" --game "$work/game" --out "$work/snap$state" --state "$state" --frames 100 --dt 0.05 2>&1)
  last=$(echo "$out" | tail -n 1)
  if echo "$out" | grep -q "fatal error" || ! [[ $last =~ ^state\ [0-9]+$ ]]; then
    echo "FAIL: state $state"
    echo "$out" | sed 's/^/    /'
    failed=$((failed + 1))
  fi
done
echo "$((33 - failed)) passed, $failed failed"
[ $failed -eq 0 ]
