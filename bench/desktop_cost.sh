#!/usr/bin/env bash
# What the game costs a desktop without a GPU, against a bare SDL window that only clears and
# presents, in one run under Xvfb with Mesa's software OpenGL:
#   - CPU: the share of one core over SECONDS in the main menu (after the logo), and frames/s
#     seen by the X server are the same VSync for both;
#   - start-up: from exec to the first presented frame, the median of RUNS starts.
# There the game composes its frames on the CPU; PD_CANVAS=gpu in the environment measures its
# OpenGL path instead.
# usage: bench/desktop_cost.sh [BUILD_DIR] [SECONDS] [RUNS]
set -eu
build=$(cd "${1:-build}" && pwd)
seconds=${2:-10}
runs=${3:-5}
if [ -z "${PD_BENCH_INNER:-}" ]; then
  exec env PD_BENCH_INNER=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$seconds" "$runs"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/game" "$work/game"
export SDL_RENDER_DRIVER=opengl SDL_AUDIODRIVER=dummy
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# CPU share of one core of a program after `settle` seconds.
cpu_share() {
  local settle=$1; shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$settle"
  local start; start=$(ticks $pid)
  sleep "$seconds"
  local end; end=$(ticks $pid)
  kill -TERM $pid; wait $pid 2>/dev/null || true
  awk -v t=$((end - start)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.3f", t / hz / s }'
}

# Milliseconds from exec to the first presented frame, median of the runs.
first_frame_ms() {
  local out=() i
  for i in $(seq "$runs"); do
    local log=$work/first.log
    local t0; t0=$(date +%s%N)
    PD_REPORT_FIRST_FRAME=1 "$@" 2>"$log" >/dev/null &
    local pid=$!
    for _ in $(seq 100); do grep -q "first frame at" "$log" 2>/dev/null && break; sleep 0.05; done
    kill -TERM $pid; wait $pid 2>/dev/null || true
    local t1; t1=$(sed -n 's/first frame at \([0-9]*\) ns/\1/p' "$log" | head -n 1)
    out+=($(( (t1 - t0) / 1000000 )))
  done
  printf '%s\n' "${out[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}

cd "$work/game"
bare_cpu=$(cpu_share 2 "$build/bench/pd_bare_window")
game_cpu=$(cpu_share 9 ./plotdefender)   # the logo lasts about 7 s at VSync's 60 frames/s
bare_first=$(first_frame_ms "$build/bench/pd_bare_window")
game_first=$(first_frame_ms ./plotdefender)
echo "main menu CPU: game $game_cpu of a core, bare window $bare_cpu (goal: game at most 0.35)"
echo "exec to first frame: game $game_first ms, bare window $bare_first ms, ratio $(awk -v g="$game_first" -v b="$bare_first" 'BEGIN { printf "%.2f", g / b }') (goal: at most 1.3)"
