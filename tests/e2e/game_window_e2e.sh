#!/usr/bin/env bash
# The real game in a real window under Xvfb with the OpenGL renderer: its caption and size,
# frames on screen, a close request outside the exit promotion that does not end it, and a
# termination signal after the logo that ends it within 2 s with status 0.
set -u
source "$(dirname "$0")/sigterm.sh"
source "$(dirname "$0")/game_window.sh"
run_under_xvfb "$@"
game_dir=$(cd "$1" && pwd)
probe_bin=$2
# The probe talks to Xlib, whose own allocations outlive it; its leaks are not the game's.
probe() { ASAN_OPTIONS=detect_leaks=0 "$probe_bin" "$@"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$game_dir"/. "$work"/   # a fresh game folder: no settings from earlier runs
cd "$work"
# The sanitizer build's leak check is left to the offscreen tests: behind a real X window the
# desktop libraries (the session bus) keep memory for the process's life, through frames the
# leak checker cannot unwind.
# A Russian desktop: the window's caption is the Russian one.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" LANGUAGE= LC_ALL= LC_MESSAGES= LANG=ru_RU.UTF-8 \
  SDL_RENDER_DRIVER=opengl SDL_AUDIODRIVER=dummy ./plotdefender >game.log 2>&1 &
pid=$!
started=$SECONDS

fail() {
  echo "FAIL: $*"
  cat game.log
  report_game_and_display
  kill -9 "$pid" 2>/dev/null
  exit 1
}

find_game_window "Грядочный Переполох" 60
[ "$(probe size "$wid")" = "800 600" ] || fail "the window is not 800x600: $(probe size "$wid")"
# The logo lasts 395 frame ticks: about 7 s where VSync holds the game at 60 fps.
lit=0
for _ in $(seq 60); do
  lit=$(probe lit "$wid") || fail "cannot read the window"
  [ "$lit" -gt 100000 ] && break
  sleep 0.5
done
[ "$lit" -gt 100000 ] || fail "no frame on screen ($lit lit pixels)"
probe close "$wid"
sleep 1.5
kill -0 "$pid" 2>/dev/null || fail "a close request outside the exit promotion ended the game"
lit2=$(probe lit "$wid") || fail "the window went away"
[ "$lit2" -gt 100000 ] || fail "frames stopped after the close request"
# Past the logo (about 7 s), a termination request ends the game, no question asked.
while [ $((SECONDS - started)) -lt 9 ]; do sleep 0.5; done
kill -0 "$pid" 2>/dev/null || fail "the game ended by itself"
end_on_sigterm "$pid"
echo "1 passed, 0 failed"
