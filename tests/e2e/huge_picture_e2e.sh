#!/usr/bin/env bash
# Pictures of the promotion page that claim more than the game can draw are left out: a
# background claiming 20000 x 20000 pixels (1.6 GB of pixels) and a button picture claiming
# 1000000 x 1000000 in a copy of the game folder. The way out is played as in the exit-path
# test with the process's memory held below 700 MB (address space in a plain build; the
# largest allocation under AddressSanitizer, which needs terabytes of address space for
# itself): the game runs through the page and its countdown and closes with status 0, and
# says once on stderr for each picture why it was left out. A Russian desktop, so the page is
# the one in wdata itself (other languages have theirs in wdata/CODE).
set -u
game_dir=$(cd "$1" && pwd)
pdsnap=$2
keys=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$game_dir"/. "$work/game"

# A PNG signature, a header chunk (width, height, 8 bits, RGBA) and one deflated empty row.
claim() {
  printf '\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR%b\x08\x06\x00\x00\x00%b' "$1" "$2"
  printf '\x00\x00\x00\x09IDAT\x78\x9c\x63\x00\x00\x00\x01\x00\x01\x5e\xff\x7d\xf9'
  printf '\x00\x00\x00\x00IEND\xae\x42\x60\x82'
}
claim '\x00\x00\x4e\x20\x00\x00\x4e\x20' '\xe3\x70\x46\x39' >"$work/game/wdata/share_bg.png"
claim '\x00\x0f\x42\x40\x00\x0f\x42\x40' '\x5c\x6d\x38\x7d' >"$work/game/wdata/share_about.png"

if grep -q __asan_init "$pdsnap"; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}max_allocation_size_mb=700"
  limit="true"
else
  limit="ulimit -v 716800"
fi
out=$(eval "$limit" && LANGUAGE= LC_ALL= LC_MESSAGES= LANG=ru_RU.UTF-8 "$pdsnap" --game "$work/game" --out "$work/snap" --state 9 --frames 400 --dt 0.025 \
        --keys "$keys" 2>&1)
status=$?
echo "$out"
[ $status -eq 0 ] || { echo "FAIL: exit status $status"; exit 1; }
closed=$(echo "$out" | sed -n 's/^pdsnap: the game closed at frame \([0-9]*\)$/\1/p')
[ -n "$closed" ] && [ "$closed" -ge 240 ] ||
  { echo "FAIL: the game did not run through the page's countdown (closed at '${closed}')"; exit 1; }
for line in "wdata\\share_bg.png: the picture is 20000 x 20000 pixels, more than 8192 a side; the picture is left out" \
            "wdata\\share_about.png: the picture is 1000000 x 1000000 pixels, more than 8192 a side; the picture is left out"; do
  [ "$(echo "$out" | grep -cxF "plotdefender: $line")" -eq 1 ] || { echo "FAIL: not said once: $line"; exit 1; }
done
echo "1 passed, 0 failed"
