#!/usr/bin/env bash
# One game on both drawing paths: every screen state the game uses (0-32 but the never-set
# 10, 15 and 20) after five seconds in it, and every shipped level at its start and in the
# middle of its campaign replay (medium), drawn by pdsnap on the CPU canvas (PD_CANVAS=cpu)
# and through OpenGL (PD_CANVAS=gpu, SDL's offscreen video driver), compared pixel by pixel.
# A frame fails when more than MAX_PERCENT % of its pixels differ by more than TOLERANCE in a
# colour channel. The high-score screen must also show text in every row on both paths.
# Without OpenGL the CPU half still runs its look check and the test reports a skip (77).
# usage: canvas_parity.sh GAME_DIR PDSNAP FRAME_COMPARE CAMPAIGN_DIR ARTIFACT_DIR
set -u
game_dir=$(cd "$1" && pwd)
pdsnap=$2
compare=$3
campaign=$4
artifacts=$5
# The paths round blends and interpolate gradients and filtered pictures each in their own way:
# a channel may land a few steps apart (at most 4 on Mesa's llvmpipe; a GPU filters with a
# precision of its own), and the edge pixels of a scaled or turned picture may take the
# neighbouring texel. 16 of 255 passes the first and still catches any real misreading (a blend
# code read otherwise moves a channel by tens, over whole panels and pictures); 2 % bounds the
# second.
TOLERANCE=16
MAX_PERCENT=2
SKIP=77
# In the sanitizer build: Mesa keeps allocations to the end of the process; leaks are for the
# other tests to find, this one looks at pixels.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

states="0 1 2 3 4 5 6 7 8 9 11 12 13 14 16 17 18 19 21 22 23 24 25 26 27 28 29 30 31 32"
levels=$(ls "$campaign"/level*_medium.keys | sed 's/.*level\([0-9]*\)_medium.keys/\1/' | sort -n)

# Every frame of one path into $work/$path/frames, in a game folder of its own.
render() {
  local path=$1 out=$work/$1 name
  mkdir -p "$out/frames"
  cp -r "$game_dir"/. "$out/game"
  snap() {  # NAME then pdsnap's options; the last frame becomes frames/NAME.png
    name=$1
    shift
    rm -rf "$out/snap"
    if ! PD_CANVAS=$path "$pdsnap" --game "$out/game" --out "$out/snap" "$@" >"$out/log" 2>&1; then
      echo "FAIL: $path: $name: pdsnap failed"
      sed 's/^/    /' "$out/log"
      return 1
    fi
    mv "$out/snap/last.png" "$out/frames/$name.png"
  }
  local failed=0 state level keys frames replay name
  for state in $states; do
    snap "$(printf 'state%02d' "$state")" --state "$state" --frames 100 --dt 0.05 --draw-from 99 || failed=1
  done
  for level in $levels; do
    keys=$campaign/level${level}_medium.keys
    # The script's first line names the replaying command, its last one the frames it lasts.
    replay=$(head -n 1 "$keys" | sed -n 's/.*replay with pdsnap //p')
    frames=$(sed -n 's/^# \([0-9]*\) frames$/\1/p' "$keys")
    frames=$((${frames:-600} / 2))
    name=$(printf 'level%02d' "$level")
    # shellcheck disable=SC2086
    snap "$name-mid" $replay --keys "$keys" --frames "$frames" --draw-at "1,$((frames - 1))" &&
      mv "$out/snap/frame-0001.png" "$out/frames/$name-start.png" || failed=1
  done
  return $failed
}

# The high-score screen's ten rows: names from x 40 and scores towards the right, 26 pixels
# apart from y 34 within the table's form at (150, 126); each must hold dark glyph pixels
# (a row of text has hundreds darker than its background by 64, a panel drawn over it none).
rows_show_text() {
  local frame=$1 rects=() row top
  for row in $(seq 0 9); do
    top=$((126 + 34 + 26 * row))
    rects+=(190 "$top" 400 $((top + 20)) 480 "$top" 620 $((top + 20)))
  done
  "$compare" dark "$frame" 64 40 "${rects[@]}"
}

cp -r "$game_dir"/. "$work/probe"
which_path() {  # what pdsnap says draws the frames of a path
  PD_CANVAS=$1 "$pdsnap" --game "$work/probe" --out "$work/probe-$1" --frames 1 2>&1 >/dev/null |
    sed -n 's/^pdsnap: drawing on //p' | head -n 1
}

cpu=$(which_path cpu)
gpu=$(which_path gpu)
echo "CPU half: $cpu"
echo "GPU half: ${gpu:-nothing}"
[ "$cpu" = "the CPU canvas" ] || { echo "FAIL: PD_CANVAS=cpu does not draw on the CPU canvas"; exit 1; }
status=0
if [[ $gpu == OpenGL* ]]; then
  render cpu >"$work/cpu.out" &
  cpu_job=$!
  render gpu >"$work/gpu.out"
  gpu_status=$?
  wait $cpu_job
  cpu_status=$?
  cat "$work/cpu.out" "$work/gpu.out"
  [ $cpu_status -eq 0 ] && [ $gpu_status -eq 0 ] || status=1
  "$compare" diff "$work/cpu/frames" "$work/gpu/frames" $TOLERANCE $MAX_PERCENT || status=1
  for path in cpu gpu; do
    echo "high-score rows on the $path path:"
    rows_show_text "$work/$path/frames/state07.png" || status=1
  done
else
  echo "SKIP: no OpenGL here (PD_CANVAS=gpu draws on ${gpu:-nothing}): the GPU half is not compared"
  render cpu || status=1
  rows_show_text "$work/cpu/frames/state07.png" || status=1
  [ $status -eq 0 ] && status=$SKIP
fi
if [ $status -eq 1 ]; then
  rm -rf "$artifacts"
  mkdir -p "$artifacts"
  for path in cpu gpu; do
    [ -d "$work/$path/frames" ] && cp -r "$work/$path/frames" "$artifacts/$path"
  done
  echo "the frames of both paths are in $artifacts"
fi
exit $status
