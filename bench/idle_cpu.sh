#!/usr/bin/env bash
# CPU use of the running game (menus, frame clock at its cap) under Xvfb with OpenGL.
# usage: bench/idle_cpu.sh [GAME_DIR] [SECONDS]
set -eu
game_dir=$(cd "${1:-build/game}" && pwd)
seconds=${2:-10}
if [ -z "${PD_BENCH_INNER:-}" ]; then
  exec env PD_BENCH_INNER=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$game_dir" "$seconds"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$game_dir"/. "$work"/
cd "$work"
SDL_RENDER_DRIVER=opengl SDL_AUDIODRIVER=dummy ./plotdefender >/dev/null 2>&1 &
pid=$!
sleep 3   # past start-up and the logo
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
start=$(ticks)
sleep "$seconds"
end=$(ticks)
kill -9 "$pid"
hz=$(getconf CLK_TCK)
awk -v t=$((end - start)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "CPU use: %.1f%% of one core over %d s\n", 100 * t / hz / s, s }'
