#!/usr/bin/env bash
# A whole game from a first start, offscreen and deterministic (whole_game.keys): the first
# name, the greeting, a new game on easy through the story into level 1, two monsters stomped,
# every life lost, game over, the score, the country, no sending, the high-score table with
# Ann on her row, the main menu, and the way out through the promotion page. The settings file
# written at the close must hold the new profile, the country as typed (with its space) and
# Ann's score in the easy table, so every screen on the way took its keys.
set -u
game_dir=$(cd "$1" && pwd)
tools=$2
keys=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cp -r "$game_dir"/. "$work/game"
rm -f "$work/game/Config.cfg" "$work/game/Config.cfg.bad"

# A player on a Russian desktop: the first start's tables hold the Russian made-up player.
out=$(LANGUAGE= LC_ALL= LC_MESSAGES= LANG=ru_RU.UTF-8 "$tools/pdsnap" --game "$work/game" --out "$work/snap" --dt 0.02 --seed 1 --frames 3900 \
      --keys "$keys" --digest "$work/digest" --digest-every 10 2>&1) || fail "pdsnap: $out"
echo "$out" | grep -q "the game closed" || fail "the game did not reach its close: $out"
settings=$("$tools/pdsettings" "$work/game/Config.cfg") || fail "no readable settings file: $settings"
grep -qE '^[0-9]+ state 7 ' "$work/digest" || fail "the high-score table was never shown"
for want in 'PlayerName "Ann"' 'PlayerCount 1' 'Player 0 "Ann"' 'PlayerCountry "Новая Зеландия"' \
            'HighScore 0 9 210 "Ann"' 'HighScore 0 10 200 "Пуня"'; do
  echo "$settings" | grep -qxF "$want" || fail "the settings file lacks '$want': $settings"
done
echo "1 passed, 0 failed"
