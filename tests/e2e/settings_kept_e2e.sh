#!/usr/bin/env bash
# What the player sets survives a restart: one run of the game (offscreen) lowers the volumes,
# switches to full screen and back, turns antialiasing off, rebinds jump, creates a profile and
# leaves through the exit page; the settings file
# (saved by the options hub and again at the close) then holds all
# of it; a second run in the same folder starts with those settings and, passing through the
# options hub, writes back the very same file.
set -u
game_dir=$(cd "$1" && pwd)
tools=$2
keys_dir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cp -r "$game_dir"/. "$work/game"
rm -f "$work/game/Config.cfg" "$work/game/Config.cfg.bad"

out=$("$tools/pdsnap" --game "$work/game" --out "$work/snap1" --state 4 --frames 1500 \
      --keys "$keys_dir/settings_change.keys" 2>&1) || fail "first run: $out"
[ -f "$work/game/Config.cfg" ] || fail "no settings file after quitting"
settings=$("$tools/pdsettings" "$work/game/Config.cfg") || fail "the settings file does not read back: $settings"
for want in "FullScreen false" "Antialias false" "MusicVolume 200" "EffectsVolume 225" "KeyCodes 37 39 87 32" "PlayerCount 1"; do
  echo "$settings" | grep -qx "$want" || fail "the settings file lacks \"$want\": $settings"
done
cp "$work/game/Config.cfg" "$work/first.cfg"

out=$("$tools/pdsnap" --game "$work/game" --out "$work/snap2" --state 4 --frames 40 \
      --keys "$keys_dir/settings_reopen.keys" 2>&1) || fail "second run: $out"
cmp -s "$work/first.cfg" "$work/game/Config.cfg" || fail "the second run did not keep the settings as they were"
[ ! -e "$work/game/Config.cfg.bad" ] || fail "a sound settings file was taken for a damaged one"
echo "1 passed, 0 failed"
