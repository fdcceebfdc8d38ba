#!/usr/bin/env bash
# What the game costs a desktop without a GPU, in one run under Xvfb with Mesa's software OpenGL,
# against a bare SDL window that only clears and presents and against two of Debian's games at
# their title screens (davegnukem and jumpnbump, when installed: `apt-get install davegnukem
# jumpnbump`; they are measured, not needed by the game):
#   - CPU: the share of one core over SECONDS at the screen a program idles on (the game's main
#     menu after the logo, on the CPU-composed path and through OpenGL with PD_CANVAS=gpu);
#   - peak memory: VmHWM at the end of those SECONDS;
#   - frames/s: the frames the program handed to the window over those SECONDS (the game's CPU
#     path hands over nothing for a frame in which nothing changed);
#   - exec to first frame: from starting the program to its first shown frame.
# Every program is started RUNS times, the programs taking turns, and each figure is the median;
# frames are counted by bench/present_counter.cpp, loaded into each program. Each figure is also
# given as a ratio to the bare window's and to the cheapest peer's.
# Then a level in play, level 1 and the busiest level (the most monsters), with the bot's keys
# from its campaign replay (medium) through pdsnap on the CPU canvas, every frame drawn, no
# window: CPU time a frame and its share of a core at 60 frames/s, and peak memory.
# usage: bench/desktop_cost.sh [BUILD_DIR] [SECONDS] [RUNS]
set -eu
build=$(cd "${1:-build}" && pwd)
seconds=${2:-10}
runs=${3:-3}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${PD_BENCH_INNER:-}" ]; then
  exec env PD_BENCH_INNER=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$seconds" "$runs"
fi
counter=$build/bench/libpd_present_counter.so
[ -f "$counter" ] || { echo "desktop_cost.sh: build the target pd_present_counter first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/game" "$work/game"
mkdir -p "$work/home"
export SDL_RENDER_DRIVER=opengl SDL_AUDIODRIVER=dummy HOME=$work/home XDG_DATA_HOME=$work/home/data
unset PD_CANVAS
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now_ns() { date +%s%N; }
# The counter's last line: "FRAMES NS".
frames_seen() { [ -f "$1" ] || return 0; sed -n 's/^frames *\([0-9]*\) at *\([0-9]*\) ns/\1 \2/p' "$1" | tail -n 1; }

# One start of a program: waits `settle` seconds, then measures for SECONDS.
# Prints "CPU PEAK_MIB FRAMES_PER_S FIRST_MS" ("-" where not measurable).
measure_once() {
  local settle=$1; shift
  local log=$work/present.log
  rm -f "$log"
  local t0; t0=$(now_ns)
  PD_REPORT_FIRST_FRAME=1 PD_PRESENT_LOG=$log LD_PRELOAD=$counter "$@" >/dev/null 2>"$work/stderr.log" &
  local pid=$!
  sleep "$settle"
  local start; start=$(ticks $pid)
  local f0; f0=$(frames_seen "$log")
  sleep "$seconds"
  local end; end=$(ticks $pid)
  local f1; f1=$(frames_seen "$log")
  local peak; peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
  # The program's own report where it makes one (the game and the bare window, after their
  # present, also when nothing on screen changed), else the counter's.
  local first; first=$(sed -n 's/^first frame at \([0-9]*\) ns/\1/p' "$work/stderr.log" "$log" | head -n 1)
  kill -TERM $pid
  for _ in $(seq 20); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -KILL $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  awk -v t=$((end - start)) -v hz="$hz" -v s="$seconds" -v peak="$peak" -v f0="${f0:-}" -v f1="${f1:-}" \
      -v first="${first:-}" -v t0="$t0" 'BEGIN {
    split(f0, a, " "); split(f1, b, " ")
    fps = (f0 != "" && f1 != "" && b[2] > a[2]) ? sprintf("%.1f", (b[1] - a[1]) / ((b[2] - a[2]) / 1e9)) : "-"
    ms = first != "" ? sprintf("%d", (first - t0) / 1e6) : "-"
    printf "%.3f %.1f %s %s\n", t / hz / s, peak / 1024, fps, ms }'
}

# Median of each column of the lines on standard input (one start each).
median() {
  awk '{ for (c = 1; c <= 4; ++c) v[c, NR] = $c }
    END {
      for (c = 1; c <= 4; ++c) {
        m = 0; for (r = 1; r <= NR; ++r) if (v[c, r] != "-") col[++m] = v[c, r] + 0
        for (i = 1; i <= m; ++i) for (j = i + 1; j <= m; ++j) if (col[j] < col[i]) { t = col[i]; col[i] = col[j]; col[j] = t }
        printf "%s%s", (m ? col[int((m + 1) / 2)] : "-"), (c < 4 ? " " : "\n")
      }
    }'
}

cd "$work/game"
names=(bare "menu, CPU path" "menu, OpenGL")
peers=()
declare -A peer_exe
for peer in davegnukem jumpnbump; do
  if ! command -v "$peer" >/dev/null && [ ! -x "/usr/games/$peer" ]; then
    echo "$peer: not installed"
    continue
  fi
  peer_exe[$peer]=$(command -v "$peer" || echo "/usr/games/$peer")
  peers+=("$peer")
  names+=("$peer")
done

# One start of the program measured under that name.
start_once() {
  case $1 in
    bare) measure_once 2 "$build/bench/pd_bare_window" ;;
    "menu, CPU path") measure_once 9 ./plotdefender ;;   # chosen for Mesa's llvmpipe; the logo lasts about 7 s
    "menu, OpenGL") measure_once 9 env PD_CANVAS=gpu ./plotdefender ;;
    *) measure_once 3 "${peer_exe[$1]}" ;;
  esac
}

# The starts take turns (every program once, then every program again, ...): the machine's
# speed drifts over the minutes of a run, and back-to-back starts of one program would compare
# one moment of it with another.
declare -A starts figures
for run in $(seq "$runs"); do
  for name in "${names[@]}"; do starts[$name]+="$(start_once "$name")"$'\n'; done
done
for name in "${names[@]}"; do figures[$name]=$(printf '%s' "${starts[$name]}" | median); done

# The cheapest peer's value of column c (the lowest), or "-".
cheapest() {
  local c=$1 p out="-"
  for p in "${peers[@]}"; do
    local v; v=$(echo "${figures[$p]}" | cut -d' ' -f"$c")
    [ "$v" = "-" ] && continue
    if [ "$out" = "-" ] || awk -v a="$v" -v b="$out" 'BEGIN { exit !(a < b) }'; then out=$v; fi
  done
  echo "$out"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'; }

echo "Idle screens, medians of $runs starts, $seconds s each (ratios: to the bare window / to the cheapest peer):"
printf '%-16s %18s %22s %10s %24s\n' "" "CPU (of a core)" "peak memory (MiB)" "frames/s" "exec to first frame (ms)"
for name in "${names[@]}"; do
  read -r cpu mem fps first <<<"${figures[$name]}"
  bare=(${figures[bare]})
  row="$(printf '%6s %5s %5s' "$cpu" "$(ratio "$cpu" "${bare[0]}")" "$(ratio "$cpu" "$(cheapest 1)")")"
  row+="$(printf '   %7s %5s %5s' "$mem" "$(ratio "$mem" "${bare[1]}")" "$(ratio "$mem" "$(cheapest 2)")")"
  row+="$(printf '   %7s' "$fps")"
  row+="$(printf '   %7s %5s %5s' "$first" "$(ratio "$first" "${bare[3]}")" "$(ratio "$first" "$(cheapest 4)")")"
  printf '%-16s %s\n' "$name" "$row"
done
read -r _ bare_mem _ bare_first <<<"${figures[bare]}"
read -r menu_cpu menu_mem _ menu_first <<<"${figures["menu, CPU path"]}"
echo "goals: menu CPU at most the cheapest peer's ($menu_cpu against $(cheapest 1)); peak memory at most" \
  "the bare window's + 32 MiB ($(awk -v a="$menu_mem" -v b="$bare_mem" 'BEGIN { printf "%+.1f", a - b }') MiB);" \
  "first frame at most 1.1 times the bare window's ($(ratio "$menu_first" "$bare_first"))"

# A level in play: the busiest level is the one with the most monsters.
busiest=$(for f in "$source_dir"/content/levels/level*.txt; do
  echo "$(grep -c -E '^[[:space:]]*monster' "$f") $(basename "$f" .txt | tr -dc 0-9)"; done | sort -k1,1n -k2,2n | tail -n 1 | cut -d' ' -f2)
echo "A level in play (pdsnap, CPU canvas, the campaign replay's keys on medium, every frame drawn):"
for level in 1 "$busiest"; do
  keys=$source_dir/tests/replay/campaign/level${level}_medium.keys
  [ -f "$keys" ] || { echo "level $level: no campaign replay"; continue; }
  frames=$(sed -n 's/^# \([0-9]*\) frames$/\1/p' "$keys" | tail -n 1)   # the replay's length
  if ! /usr/bin/time -f '%U %S %M' -o "$work/time.txt" env PD_CANVAS=cpu "$build/bin/pdsnap" --game "$work/game" \
    --state 11 --level "$level" --difficulty medium --seed 1 --dt 0.005 --keys "$keys" --frames "$frames" \
    --out "$work/snap" >/dev/null 2>"$work/snap.err"; then
    echo "level $level: pdsnap failed: $(tail -n 1 "$work/snap.err")"
    continue
  fi
  read -r user sys peak <"$work/time.txt"
  awk -v l="$level" -v f="$frames" -v u="$user" -v s="$sys" -v p="$peak" -v busiest="$busiest" 'BEGIN {
    ms = (u + s) * 1000 / f
    printf "level %d%s: %d frames, %.2f ms a frame (%.3f of a core at 60 frames/s), peak memory %.1f MiB\n",
      l, (l == busiest ? " (busiest)" : ""), f, ms, ms * 60 / 1000, p / 1024 }'
done
