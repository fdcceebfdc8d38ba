#!/usr/bin/env bash
# What one frame of a screen costs the CPU without a GPU (Mesa's software OpenGL, where the game
# composes frames on the CPU; PD_CANVAS=gpu draws through OpenGL instead), counted as instructions
# (valgrind's cachegrind) rather than timed: on a shared or virtual machine CPU time varies by
# a fifth between runs, the count by about 2% on an idle machine. Runs pdsnap on the X driver
# under Xvfb for FEW and for MANY frames of STATE and prints the difference per frame, so that
# start-up drops out. pdsnap keeps every frame, which the game does not: through OpenGL that
# read-back adds a few million to the count, on the CPU canvas a copy of the frame. A comparison of two builds is only fair on the same game
# folder.
# usage: bench/frame_instructions.sh [BUILD_DIR] [STATE] [FEW] [MANY]
#   STATE 1 is the first-name screen a fresh game folder shows after the logo, 4 the main menu
#   (whose logo glides in over its first frames: count from 200 on), 11 level 1 in play.
set -eu
build=$(cd "${1:-build}" && pwd)
state=${2:-1}
few=${3:-10}
many=${4:-70}
command -v valgrind >/dev/null || { echo "frame_instructions: needs valgrind (tools/install-deps.sh)" >&2; exit 1; }
if [ -z "${PD_BENCH_INNER:-}" ]; then
  exec env PD_BENCH_INNER=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$state" "$few" "$many"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/game" "$work/game"
rm -f "$work/game/Config.cfg"
count() {
  SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=opengl SDL_AUDIODRIVER=dummy \
    valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null \
    "$build/bin/pdsnap" --out "$work/out$1" --state "$state" --frames "$1" --every 100000 --game "$work/game" 2>&1 |
    sed -n 's/.*I *refs: *\([0-9,]*\).*/\1/p' | tr -d , | tail -n 1
}
a=$(count "$few")
b=$(count "$many")
awk -v a="$a" -v b="$b" -v n=$((many - few)) -v s="$state" -v f="$few" -v m="$many" \
  'BEGIN { printf "state %s: %.1f million instructions a frame (frames %d to %d)\n", s, (b - a) / n / 1e6, f, m }'
