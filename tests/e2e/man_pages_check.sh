#!/usr/bin/env bash
# The manual pages format without a single warning from man (groff underneath), in a plain C
# locale and in UTF-8, and pdscores(8) describes every option pdscores --help prints.
#   man_pages_check.sh MAN_DIR PDSCORES
set -u
man_dir=$1
pdscores=$2
failed=0
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }

for page in "$man_dir/plotdefender.6" "$man_dir/pdscores.8"; do
  for locale in C C.UTF-8; do
    out=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man cannot format $page"
    [ -z "$out" ] || fail "man --warnings on $page ($locale): $out"
  done
  out=$(groff -man -ww -z "$page" 2>&1)
  [ -z "$out" ] || fail "groff -man -ww on $page: $out"
done

# Every option of the usage, as the page writes it (a hyphen in roff is \-).
usage=$("$pdscores" --help) || fail "pdscores --help"
for option in $(grep -o -- '--[a-z-]*' <<<"$usage" | sort -u); do
  grep -qF -- "${option//-/\\-}" "$man_dir/pdscores.8" || fail "pdscores.8 does not describe $option"
done
for command in serve "admin list" "admin delete" export import migrate; do
  grep -qE "^\\.BI? \"?$command( |\"|\$)" "$man_dir/pdscores.8" || fail "pdscores.8 does not describe the command $command"
done

[ $failed -eq 0 ] || { echo "$failed failed"; exit 1; }
echo "1 passed, 0 failed"
