#!/usr/bin/env bash
# A whole game sends its score to a real pdscores: the service on a loopback port, the built
# game in a real window under Xvfb, pointed at it by PLOTDEFENDER_SCORE_SERVICE and driven by
# keys and clicks from outside (x11probe): the first name "ann", start, easy, the story, the
# how-to-play panel, a little play, the quit question, the final score, the country "nz", and
# yes to sending. The service's own table (GET /api/scores) must then hold ann's score, once,
# the score the game shows, and the game's file of unsent scores must be empty.
set -u
source "$(dirname "$0")/sigterm.sh"
source "$(dirname "$0")/game_window.sh"
run_under_xvfb "$@"
game_dir=$(cd "$1" && pwd)
tools=$(cd "$2" && pwd)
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
  report_game_and_display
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
  LANGUAGE= LC_ALL= LC_MESSAGES= LANG=ru_RU.UTF-8 PLOTDEFENDER_SCORE_SERVICE="http://127.0.0.1:$port" SDL_RENDER_DRIVER=opengl SDL_AUDIODRIVER=dummy PD_REPORT_STATES=1 \
  ./plotdefender >"$work/game.log" 2>&1 &
pid=$!

find_game_window "Грядочный Переполох" 60
alive() { kill -0 "$pid" 2>/dev/null || fail "the game ended on its own"; }
key() { probe key "$wid" "$1"; sleep "${2:-0.4}"; }
click() { probe click "$wid" "$1" "$2"; }
# The game writes each screen state it shows (PD_REPORT_STATES): every step waits for the state
# it leads to, so a slow machine only makes the walk slower.
state() { sed -n 's/^screen state \([0-9]*\)$/\1/p' "$work/game.log" | tail -n 1; }
reach() {  # STATE [SECONDS]: true once the game shows STATE, false when it has not in time
  local tries=$((${2:-20} * 5))
  for _ in $(seq "$tries"); do
    [ "$(state)" = "$1" ] && return 0
    alive
    sleep 0.2
  done
  return 1
}
expect() { reach "$1" "${3:-30}" || fail "$2 (the game shows state $(state), not $1)"; }

expect 1 "the logo never gave way to the first name's screen" 90
sleep 1
for k in a n n; do key "$k" 0.3; done
key Return 0
expect 4 "the first name did not lead to the main menu"
sleep 1
# A click the menu was not ready for is clicked again; one it took has changed the state.
for _ in 1 2 3; do click 400 278; reach 13 5 && break; done   # "Начать игру"
expect 13 "the start button did not lead to the difficulties" 1
for _ in 1 2 3; do click 400 204; reach 31 5 && break; done   # "Легко"
expect 31 "easy did not lead to the story" 1
for _ in 1 2 3 4; do key Return 0.7; done  # the story's four pages; then level 1 and how to play
expect 32 "the story did not lead into level 1 and how to play"
# How to play shows a second into the level, and Enter closes it only once it is shown.
for _ in $(seq 15); do key Return 0; reach 11 2 && break; done
expect 11 "how to play did not give way to the level" 1
for _ in $(seq 12); do  # a little play: walk right, firing, until the game is over
  case $(state) in 11 | 23) ;; *) break ;; esac
  probe hold "$wid" Right 250
  key space 0.3
done
# The quit question. A lost life's pause takes no Escape: the farmer comes back first. With
# every life lost, the game over leads to the score by itself.
for _ in $(seq 40); do
  case $(state) in
    11) key Escape 0; reach 0 3 && break ;;
    0 | 12 | 21) break ;;
    *) sleep 0.5 ;;
  esac
done
if [ "$(state)" = 0 ]; then key Return 0; fi  # yes: the final score counts up
expect 21 "neither the quit question nor the game over led to the final score" 30
# Enter jumps the count-up to the score, the next goes on to the country (at 0, the first does).
for _ in $(seq 10); do key Return 0; reach 29 2 && break; done
expect 29 "the final score did not lead to the country" 1
for k in n z; do key "$k" 0.3; done
key Return 0
expect 22 "the country did not lead to the send-score question"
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
