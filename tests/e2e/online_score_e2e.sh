#!/usr/bin/env bash
# A whole game sends its score to a real pdscores: the service on a loopback port, the built
# game in a real window under Xvfb, pointed at it by PLOTDEFENDER_SCORE_SERVICE and driven by
# keys and clicks from outside (x11probe): the first name "ann", start, easy, the story, the
# how-to-play panel, a little play, the quit question, the final score, the country "nz", and
# yes to sending. The service's own table (GET /api/scores) must then hold ann's score, once,
# the score the game shows, and the game's file of unsent scores must be empty.
set -u
source "$(dirname "$0")/sigterm.sh"
game_dir=$(cd "$1" && pwd)
tools=$(cd "$2" && pwd)
if [ -z "${PD_E2E_INNER:-}" ]; then
  exec env PD_E2E_INNER=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
probe() { ASAN_OPTIONS=detect_leaks=0 "$tools/x11probe" "$@"; }

work=$(mktemp -d)
service_pid=0
pid=0
cleanup() {
  [ "$pid" -gt 0 ] && kill -9 "$pid" 2>/dev/null
  [ "$service_pid" -gt 0 ] && kill "$service_pid" 2>/dev/null && wait "$service_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- game:"; cat "$work/game.log" 2>/dev/null
  echo "--- service:"; cat "$work/service.log" 2>/dev/null
  exit 1
}

"$tools/pdscores" --listen 127.0.0.1:0 --db "sqlite:$work/scores.db" >"$work/service.out" 2>"$work/service.log" &
service_pid=$!
port=
for _ in $(seq 100); do
  port=$(sed -n 's|.*listening on http://127\.0\.0\.1:\([0-9]*\).*|\1|p' "$work/service.out")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || fail "pdscores did not start"

# GET a path of the service, the body on stdout (bash's own TCP: no client program needed).
get() {
  exec 3<>"/dev/tcp/127.0.0.1/$port" || return 1
  printf 'GET %s HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' "$1" >&3
  sed '1,/^\r$/d' <&3
  exec 3<&-
}

cp -r "$game_dir"/. "$work/game"   # a fresh game folder: no profile, no settings
rm -f "$work/game/Config.cfg"
cd "$work/game"
# A Russian desktop: the caption and the places clicked are those of the Russian screens.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" HOME="$work/home" XDG_DATA_HOME="$work/data" \
  LANGUAGE= LC_ALL= LC_MESSAGES= LANG=ru_RU.UTF-8 PLOTDEFENDER_SCORE_SERVICE="http://127.0.0.1:$port" SDL_RENDER_DRIVER=opengl SDL_AUDIODRIVER=dummy \
  ./plotdefender >"$work/game.log" 2>&1 &
pid=$!

wid=$(probe find "Грядочный Переполох" 20) || fail "no window with the game's caption"
alive() { kill -0 "$pid" 2>/dev/null || fail "the game ended on its own"; }
key() { probe key "$wid" "$1"; sleep "${2:-0.4}"; }
click() { probe click "$wid" "$1" "$2"; sleep 1.5; }

# The logo (395 frames: about 7 s at 60 frames a second, longer on a busy machine) is mostly
# black; the first name's screen that follows is lit all over.
for _ in $(seq 120); do
  alive
  [ "$(probe lit "$wid")" -gt 400000 ] && break
  sleep 0.5
done
[ "$(probe lit "$wid")" -gt 400000 ] || fail "the logo never gave way to the first name's screen"
sleep 1
for k in a n n; do key "$k" 0.3; done
key Return 1.5       # the main menu greets ann
click 400 278        # "Начать игру"
click 400 204        # "Легко"
for _ in 1 2 3 4; do key Return 1; done  # the story's four pages; then level 1 and how to play
sleep 2.5
key Return 1.5       # how to play closed: the level runs
for _ in $(seq 12); do  # a little play: walk right, firing, before the monsters come near
  probe hold "$wid" Right 250
  key space 0.3
done
alive
key Escape 1.5       # the quit question
key Return 2         # yes: the final score counts up
key Return 1.5       # the count-up jumps to the score (or, at 0, goes on at once)
key Return 1.5       # on to the country (an empty country box ignores Enter)
for k in n z; do key "$k" 0.3; done
key Return 1.5       # the send-score question
key Return 0.5       # yes: the table is kept, then the score goes

table=
for _ in $(seq 150); do
  table=$(get "/api/scores?type=0") || fail "the service does not answer"
  case $table in *'"name":"ann"'*) break ;; esac
  sleep 0.2
done
case $table in *'"name":"ann","country":"nz"'*) ;; *) fail "the service's easy table has no score of ann from nz: $table" ;; esac
[ "$(grep -o '"name":"ann"' <<<"$table" | wc -l)" -eq 1 ] || fail "ann's score is in the table more than once: $table"
sent=$(sed -n 's/.*"name":"ann","country":"nz","score":\([0-9]*\).*/\1/p' <<<"$table")

sleep 1
alive
end_on_sigterm "$pid"
pid=0
# The score the game kept: ann's row of the easy table, when the score got a place there.
settings=$("$tools/pdsettings" "$work/game/Config.cfg") || fail "no readable settings file: $settings"
grep -qx 'Player 0 "ann"' <<<"$settings" || fail "the game has no profile ann: $settings"
kept=$(sed -n 's/^HighScore 0 [0-9]* \([0-9]*\) "ann"$/\1/p' <<<"$settings")
if [ -n "$kept" ]; then
  [ "$kept" = "$sent" ] || fail "the game kept $kept, the service has $sent"
else
  tenth=$(sed -n 's/^HighScore 0 10 \([0-9]*\) .*/\1/p' <<<"$settings")
  [ "$sent" -le "$tenth" ] || fail "the service has $sent, a score with a place in the game's table, but the game kept none"
fi
unsent=$(cat "$work/data/plotdefender/unsent-scores" 2>/dev/null) || fail "the game kept no file of unsent scores"
[ "$unsent" = "$(printf 'pd-unsent-scores\t1')" ] || fail "scores are still waiting: $unsent"
grep -q 'score stored: difficulty 0' "$work/service.log" || fail "the service logged no stored score"
echo "ann's score $sent reached the service's table"
echo "1 passed, 0 failed"
