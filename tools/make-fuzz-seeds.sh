#!/usr/bin/env bash
# Remakes the fuzzers' seed corpora, fuzz/corpus/<target>, from the built game's own files:
# small archives and records taken out of its archives, its level maps, its screens, its
# promotion page and the content sources the compiler reads; the version reply as the score
# service writes it. The score service's own seeds and a few hand-made ones are left alone.
# Seeds stay small (a few files per target, none large) so that each fuzzer starts from inputs
# that pass the format's first checks and runs thousands of them a second.
#
#   tools/make-fuzz-seeds.sh [BUILD_DIR] [CORPUS_DIR]     (defaults: build, fuzz/corpus)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
corpus=${2:-$root/fuzz/corpus}
game=$build/game
pdc=$build/bin/pdc
data=$game/Data/data.vda
gdata=$game/Data/gdata.vda
[ -x "$pdc" ] && [ -f "$data" ] && [ -f "$gdata" ] ||
  { echo "make-fuzz-seeds: build the game first ($pdc, $data)" >&2; exit 1; }

# Only the folders this script makes are emptied: the hand-made seeds stay.
seed_dir() {
  rm -rf "${corpus:?}/$1"
  mkdir -p "$corpus/$1"
  echo "$corpus/$1"
}

# Archives: small ones of a few records each (pictures, a font, particle records), an empty one.
dir=$(seed_dir asdb)
"$pdc" pick "$data" "$dir/shots.vda" e5_shot fire1 stars.pss
"$pdc" pick "$data" "$dir/star_heart.vda" Star heart score_change.pss
"$pdc" pick "$gdata" "$dir/gui_font.vda" gui_toggle guifont
printf 'ASDb\0\0\0\0\x0c\0\0\0' >"$dir/empty.vda"

# Image and font payloads: records as the archive holds them, inflated (small pictures).
dir=$(seed_dir image_payload)
for name in e5_shot fire1 e3_shot Star plank32 heart cursor; do "$pdc" extract "$data" "$name" "$dir/$name"; done
# A whole font is 46 KB; these keep a few of its letters (digits, "A", "При") in an atlas of
# their own, so that mutations of them are decoded through in microseconds.
dir=$(seed_dir font_payload)
"$pdc" font-subset "$gdata" guifont "$(printf '0123456789A\xcf\xf0\xe8')" "$dir/guifont"
"$pdc" font-subset "$data" sharetext 0123456789A "$dir/sharetext"

# Particle records: every one the game ships, each followed by the bytes that steer the run
# (fuzz/particle_fuzz.cpp): the start point, then frames that start a second system, drag the
# first about, move it, let it run at several frame times, stop it and stop drawing it.
dir=$(seed_dir particle)
steer='\x40\x30\x05\x20\x10\x24\x60\x40\x45\x80\x20\x04\x05\x06\x07\x03\x6c\x05\x05\x87\x05\x07'
"$pdc" list "$data" | awk '$2 ~ /\.pss$/ {print $2}' | while read -r name; do
  "$pdc" extract "$data" "$name" "$dir/$name"
  printf "$steer" >>"$dir/$name"
done

# Level maps: a few of the shipped ones beside the hand-made seeds.
mkdir -p "$corpus/map_loader"
for n in 1 3 12 20; do cp "$game/data/level$n.map" "$corpus/map_loader/level$n.map"; done

# Screen files of one screen each, compiled from the game's screen sources; the smaller ones
# (the whole file, 40 KB, held the fuzzer to a few hundred inputs a second).
dir=$(seed_dir screen_file)
screens=$(mktemp -d)
"$pdc" screens "$root/content" "$screens"
find "$screens" -type f -size -2000c -exec cp {} "$dir/" \;
rm -rf "$screens"

# The promotion page: its script, its link file, and its smallest pictures.
dir=$(seed_dir share_script)
cp "$game/wdata/config.ini" "$game/wdata/scores.url" "$dir/"
dir=$(seed_dir png)
cp "$game/wdata/share_exit.png" "$game/wdata/share_about.png" "$dir/"
"$pdc" preview "$data" e5_shot "$dir/e5_shot.png" >/dev/null
"$pdc" preview "$data" Star "$dir/star.png" >/dev/null

# The score service's version reply as the game reads it, and one refusal.
dir=$(seed_dir score_reply)
printf 'OK|1.0|PlotDefender|600|abc123|' >"$dir/version"
printf 'NO' >"$dir/refused"

# The player's score-service.conf: a plain one, one for a service on this machine, a damaged one.
dir=$(seed_dir score_service_conf)
printf '# where the scores go\naddress = https://scores.example.org/pd\nkey = Q\n' >"$dir/https"
printf 'address = http://[::1]:8080\nallow-plain-http = no\n' >"$dir/loopback"
printf 'address = http://user:pw@host/\nkey = QQ\n' >"$dir/damaged"

# The player's unsent scores: none, two (one with bars in the name and no country), and one of
# code page 1251 letters at the largest score.
dir=$(seed_dir unsent_scores)
printf 'pd-unsent-scores\t1\n' >"$dir/empty"
printf 'pd-unsent-scores\t1\n0123456789abcdef0123456789abcdef\t1800000000\t2\t1500\t416e6e\t4e6577205a65616c616e64\n00000000000000000000000000000001\t1799990000\t0\t0\t7c613d31\t\n' >"$dir/two"
printf 'pd-unsent-scores\t1\nffffffffffffffffffffffffffffffff\t12\t1\t2147483647\tdff8e0\t52550a\n' >"$dir/cp1251"

# The content compiler's sources: a few effects and a song with its include file.
dir=$(seed_dir sound_def)
for name in check shot pop jump; do cp "$root/content/sounds/$name.sfx" "$dir/"; done
dir=$(seed_dir song)
cp "$root/content/music/3.song" "$root/content/music/drums.inc" "$dir/"

echo "make-fuzz-seeds: seeds written to $corpus"
