#!/usr/bin/env bash
# A short run of every fuzzer on its seeds (fuzz/corpus/<name> for fuzz/<name>_fuzz.cpp): builds
# the fuzz preset's targets (clang) and runs each one on a copy of its seeds (the seeds in the
# repository are left as they are) for 40000 inputs or SECONDS seconds (default 15), whichever
# ends first. Fails when a target has
# no seeds, or when one crashes, leaks, runs out of memory or hangs on an input; the input is
# kept and its path printed. Not a fuzzing campaign: it shows that every reader still takes
# its own formats' seeds and the first mutations of them.
#
#   tools/fuzz-smoke.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-15}

targets=()
for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"

kept=$(mktemp -d /tmp/pd-fuzz-smoke.XXXXXX)
failed=0
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  seeds=fuzz/corpus/$name
  if [ -z "$(ls -A "$seeds" 2>/dev/null)" ]; then
    echo "fuzz-smoke: $target has no seeds in $seeds (tools/make-fuzz-seeds.sh makes them)"
    failed=1
    continue
  fi
  work=$kept/$name
  mkdir -p "$work/corpus"
  cp -r "$seeds"/. "$work/corpus/"
  # A fixed seed and a bounded count of runs: the same inputs on every machine, so a smoke run
  # that passed here passes in CI too (a slower machine stops at the time limit first).
  if build-fuzz/fuzz/"$target" -seed=1 -runs=40000 -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
       -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus" >"$work/log" 2>&1; then
    stats=$(grep -E '^stat::(number_of_executed_units|new_units_added)' "$work/log" | awk '{printf "%s ", $2}')
    cov=$(grep -Eo 'cov: [0-9]+' "$work/log" | tail -1)
    echo "fuzz-smoke: $target ok ($cov; runs, new inputs: $stats)"
  else
    echo "fuzz-smoke: $target FAILED; log and input in $work:"
    tail -n 30 "$work/log"
    ls "$work" | grep -E '^(crash|leak|oom|timeout|slow-unit)-' || true
    failed=1
  fi
done
if [ $failed -eq 0 ]; then rm -rf "$kept"; fi
exit $failed
