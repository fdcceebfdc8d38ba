#!/usr/bin/env bash
# The menus and a level worked with a virtual gamepad alone (tools/pdsnap/scripts/
# menus_by_pad.keys): every screen on the way is reached, the left stick walks the farmer, the
# pad pulled out while the stick is held lets him stop, and plugged in again it pauses.
set -u
pdsnap=$1
game=$2
keys=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The built game's folders, linked: leaving the options saves the settings, and they go here,
# not into the build's game folder.
mkdir "$work/game"
game=$(cd "$game" && pwd)
for entry in "$game"/*; do
  case ${entry##*/} in Config.cfg* | Language.cfg*) ;; *) ln -s "$entry" "$work/game/" ;; esac
done

out=$("$pdsnap" --game "$work/game" --state 4 --dt 0.02 --frames 300 --no-draw --keys "$keys" \
      --digest "$work/digest" --digest-every 1 2>&1) || fail "pdsnap: $out"
[ "$(echo "$out" | tail -n 1)" = "state 16" ] || fail "the script did not end paused: $out"
# The states in the order they came, each once.
path=$(awk '{print $3}' "$work/digest" | uniq | tr '\n' ' ')
[ "$path" = "4 6 24 6 4 13 31 32 11 16 11 0 11 16 " ] || fail "the pad took the game through: $path"
x() { awk -v f="$1" '$1 == f && $4 == "farmer" {print $5}' "$work/digest"; }
# The stick is pushed right at frame 190 and the pad pulled out at 220.
awk -v a="$(x 189)" -v b="$(x 219)" 'BEGIN {exit !(b > a + 50)}' || fail "the stick did not walk him: $(x 189) -> $(x 219)"
[ "$(x 225)" = "$(x 245)" ] || fail "he walked on after the pad was pulled out: $(x 225) -> $(x 245)"
echo "1 passed, 0 failed"
