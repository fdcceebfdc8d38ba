# Sourced by the end-to-end scripts: a termination request ends the game within 2 s with
# status 0 (the script's own fail function reports otherwise).
end_on_sigterm() {
  local pid=$1 status
  kill -TERM "$pid"
  for _ in $(seq 20); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "still running 2 s after SIGTERM"
  wait "$pid"
  status=$?
  [ $status -eq 0 ] || fail "exit status $status after SIGTERM"
}
