#!/usr/bin/env bash
# The way out, played through the game library offscreen: the exit question, Enter, the exit
# promotion with nothing to show, and the window closes; the program ends with status 0 (and,
# in the sanitizer build, without a leak report).
set -u
game_dir=$(cd "$1" && pwd)
pdsnap=$2
keys=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$game_dir"/. "$work/game"
out=$("$pdsnap" --game "$work/game" --out "$work/snap" --state 9 --frames 200 --keys "$keys" 2>&1)
status=$?
echo "$out"
[ $status -eq 0 ] || { echo "FAIL: exit status $status"; exit 1; }
echo "$out" | grep -q "the game closed at frame" || { echo "FAIL: the game did not close"; exit 1; }
echo "1 passed, 0 failed"
