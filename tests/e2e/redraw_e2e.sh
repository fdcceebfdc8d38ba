#!/usr/bin/env bash
# The CPU canvas redraws only what changed between frames: every frame of real play, composed
# so, must be the frame composed whole, and every pixel that changed must be in the rectangles
# handed to the window (PD_CHECK_REDRAW=1 makes the game check both on each frame). Played: the
# main menu (hover, focus, screens opening and closing, the exit question), level 1 with the
# farmer's replay keys and with a pause, and a late level with its campaign replay.
set -u
game_dir=$(cd "$1" && pwd)
pdsnap=$2
menu_keys=$3
replay_dir=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$game_dir"/. "$work/game"
printf '40 key down P\n41 key up P\n120 key down P\n121 key up P\n' >"$work/pause.keys"
failed=0
run() {
  local name=$1
  shift
  local out
  out=$(PD_CANVAS=cpu PD_CHECK_REDRAW=1 "$pdsnap" --game "$work/game" --out "$work/snap" "$@" 2>&1)
  local status=$?
  local checked
  checked=$(echo "$out" | sed -n 's/^pd: redraw check: \([0-9]*\) frames, 0 faulty$/\1/p')
  if [ $status -ne 0 ] || [ -z "$checked" ] || [ "$checked" -lt 50 ]; then
    echo "$out" | grep -v '^pdsnap: open' | head -20
    echo "FAIL: $name (exit status $status, frames checked: ${checked:-none})"
    failed=$((failed + 1))
  else
    echo "ok: $name, $checked frames"
  fi
}
run "main menu" --state 4 --frames 260 --dt 0.0167 --keys "$menu_keys"
run "level 1 in play" --state 11 --level 1 --frames 600 --keys "$replay_dir/level1_farmer.keys"
run "level 1 paused" --state 11 --level 1 --frames 200 --keys "$work/pause.keys"
run "level 20 in play" --state 11 --level 20 --difficulty medium --frames 2400 --draw-from 1800 \
  --keys "$replay_dir/campaign/level20_medium.keys"
[ $failed -eq 0 ] || exit 1
echo "4 passed, 0 failed"
