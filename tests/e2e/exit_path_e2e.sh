#!/usr/bin/env bash
# The way out, played through the game library offscreen in the built game folder: the exit
# question, Enter, the promotion page with its countdown (a link button opens its address,
# the exit button and Enter wait for the countdown), then Enter closes the window; the program
# ends with status 0 (and, in the sanitizer build, without a leak report). The online-table
# button shows only when a score service is configured: point the game at one on this machine
# (nothing needs to answer; the button only opens the table's address).
set -u
game_dir=$(cd "$1" && pwd)
pdsnap=$2
keys=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$game_dir"/. "$work/game"
out=$(PLOTDEFENDER_SCORE_SERVICE=http://127.0.0.1:8080 "$pdsnap" --game "$work/game" --out "$work/snap" --state 9 --frames 400 --dt 0.025 --keys "$keys" 2>&1)
status=$?
echo "$out"
[ $status -eq 0 ] || { echo "FAIL: exit status $status"; exit 1; }
echo "$out" | grep -qx "pdsnap: open http://127.0.0.1:8080/cgi/version.pl?prg=PlotDefender&show&type=0" ||
  { echo "FAIL: the online-table button opened nothing"; exit 1; }
[ "$(echo "$out" | grep -c '^pdsnap: open')" -eq 1 ] || { echo "FAIL: more than one link opened"; exit 1; }
closed=$(echo "$out" | sed -n 's/^pdsnap: the game closed at frame \([0-9]*\)$/\1/p')
[ -n "$closed" ] || { echo "FAIL: the game did not close"; exit 1; }
[ "$closed" -ge 240 ] || { echo "FAIL: the game closed at frame $closed, during the countdown"; exit 1; }
echo "1 passed, 0 failed"
