# Sourced by the scripts that play the game in a window under Xvfb. They define probe (the
# x11probe) and fail, and set pid to the game's process.

# Runs the script again under its own virtual X server, whose log is kept for a failure, and
# ends with that run's status.
run_under_xvfb() {
  if [ -z "${PD_E2E_INNER:-}" ]; then
    local xvfb_log status
    xvfb_log=$(mktemp)
    env PD_E2E_INNER=1 PD_XVFB_LOG="$xvfb_log" xvfb-run -a -e "$xvfb_log" -s "-screen 0 1024x768x24" "$0" "$@"
    status=$?
    rm -f "$xvfb_log"
    exit "$status"
  fi
}

# What a failing script adds about the game and the X server: how the game ended, or where
# each of its threads stands when it still runs, the windows that have a caption, the server's log.
report_game_and_display() {
  if [ "${pid:-0}" -gt 0 ]; then
    if kill -0 "$pid" 2>/dev/null; then
      if command -v gdb >/dev/null; then
        echo "--- the game's threads:"
        timeout 60 gdb -p "$pid" -batch -ex "thread apply all bt" 2>&1 | grep -E '^(Thread|#)' | head -n 120
      fi
    else
      wait "$pid"
      echo "--- the game ended with status $?"
    fi
  fi
  echo "--- windows with a caption:"
  probe titles
  if [ -n "${PD_XVFB_LOG:-}" ]; then
    echo "--- Xvfb:"
    cat "$PD_XVFB_LOG"
  fi
}

# find_game_window TITLE SECONDS: sets wid to the game's window once it has that caption; fails
# at once when the game ends, and after SECONDS when the window has not come.
find_game_window() {
  local title=$1 until=$((SECONDS + $2))
  while [ "$SECONDS" -lt "$until" ]; do
    wid=$(probe find "$title" 1) && return 0
    kill -0 "$pid" 2>/dev/null || fail "the game ended before its window had the caption $title"
  done
  fail "no window with the caption $title in $2 s"
}
