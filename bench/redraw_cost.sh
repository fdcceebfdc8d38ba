#!/usr/bin/env bash
# What composing a frame on the CPU canvas costs, redrawing only what changed against every
# frame composed whole (PD_REDRAW=whole), on the main menu and level 1 in play (the farmer's
# replay keys), through pdsnap with SDL's dummy video driver: CPU time of FRAMES more frames
# (the difference of two runs, so start-up cancels), as ms a frame and the frames/s one core
# could compose. The game logic and pdsnap's own work a frame are in both figures.
# usage: bench/redraw_cost.sh [BUILD_DIR] [FRAMES] [RUNS]
set -eu
build=$(cd "${1:-build}" && pwd)
frames=${2:-1200}
runs=${3:-3}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/game" "$work/game"
export PD_CANVAS=cpu HOME=$work/home
mkdir -p "$HOME"
# CPU seconds (user + system) of one pdsnap run.
cpu_of() {
  /usr/bin/time -f "%U %S" -o "$work/time" "$build/bin/pdsnap" --game "$work/game" --out "$work/snap" \
    --dt 0.0167 --every 1000000 "$@" >/dev/null 2>&1
  awk '{print $1 + $2}' "$work/time"
}
# Median over RUNS of the ms a frame, for one way of composing.
per_frame() {
  local mode=$1
  shift
  for _ in $(seq "$runs"); do
    local short long
    short=$(PD_REDRAW=$mode cpu_of --frames 60 "$@")
    long=$(PD_REDRAW=$mode cpu_of --frames $((60 + frames)) "$@")
    awk -v a="$short" -v b="$long" -v n="$frames" 'BEGIN { printf "%.3f\n", (b - a) * 1000 / n }'
  done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
printf '%-16s %-22s %10s %10s\n' screen composing "ms/frame" "frames/s"
report() {
  local name=$1
  shift
  for mode in changed whole; do
    local ms
    ms=$(per_frame "$mode" "$@")
    awk -v n="$name" -v m="$mode" -v ms="$ms" 'BEGIN {
      printf "%-16s %-22s %10.3f %10.0f\n", n, (m == "whole" ? "whole (PD_REDRAW=whole)" : "only what changed"), ms, (ms > 0 ? 1000 / ms : 0) }'
  done
}
report "main menu" --state 4
report "level 1 in play" --state 11 --level 1 --keys "$source_dir/tests/replay/level1_farmer.keys"
