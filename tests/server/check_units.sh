#!/usr/bin/env bash
# The systemd units of pdscores as shipped: systemd-analyze finds nothing wrong in them, the
# service's exposure stays at 2.0 or below, and the backup unit's command, run as written in
# it, makes a whole dated export and keeps only the newest. Exit 77 (skipped) without
# systemd-analyze. Usage: check_units.sh PDSCORES_BINARY SERVER_SOURCE_DIR
set -euo pipefail
bin=$(realpath "$1") src=$2
if ! command -v systemd-analyze >/dev/null; then
  echo "systemd-analyze is not installed: skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
units=(pdscores.service pdscores-backup.service pdscores-backup.timer)
# The units name the installed program; point them at the one just built.
for u in "${units[@]}"; do
  sed "s|/usr/local/bin/pdscores|$bin|g" "$src/$u" >"$work/$u"
done
(cd "$work" && systemd-analyze verify "${units[@]/#/./}")

exposure=$(systemd-analyze security --offline=true "$work/pdscores.service" 2>&1 |
  sed -n 's/.*Overall exposure level for pdscores.service: \([0-9.]*\).*/\1/p')
echo "exposure of pdscores.service: $exposure"
awk -v e="$exposure" 'BEGIN { exit !(e != "" && e <= 2.0) }' || {
  echo "exposure $exposure is above 2.0" >&2
  exit 1
}

# The backup command, unescaped as systemd does ($$ and %%), against a database with a score.
db="sqlite:$work/scores.db"
"$bin" import --db "$db" --in <(printf 'pdscores-export\t1\n1\t4200\t1800000000\tOlga\tRussia\n') >/dev/null
backups="$work/backups"
mkdir "$backups"
for old in 2024-01-01T000000Z 2025-01-01T000000Z 2026-01-01T000000Z; do
  echo old >"$backups/scores-$old.tsv"
done
command=$(sed -n 's/^ExecStart=//p' "$work/pdscores-backup.service" | sed 's/\$\$/$/g; s/%%/%/g')
PDSCORES_DB=$db PDSCORES_BACKUP_DIR=$backups PDSCORES_BACKUPS_KEPT=2 eval "$command"
left=$(cd "$backups" && ls -1)
echo "backups left: $(echo $left)"
[ "$(echo "$left" | wc -l)" = 2 ] || { echo "expected the newest 2 backups" >&2; exit 1; }
[ "$(echo "$left" | head -1)" = scores-2026-01-01T000000Z.tsv ] || { echo "the older backups were kept" >&2; exit 1; }
new="$backups/$(echo "$left" | tail -1)"
[[ $(basename "$new") =~ ^scores-[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{6}Z\.tsv$ ]] || { echo "badly named: $new" >&2; exit 1; }
grep -q $'^1\t4200\t1800000000\tOlga\tRussia\t$' "$new" || { echo "the backup lacks the score" >&2; exit 1; }

# An export that fails leaves no backup file and no removed one, and fails the unit.
if PDSCORES_DB=sqlite:/nonexistent/dir/scores.db PDSCORES_BACKUP_DIR=$backups PDSCORES_BACKUPS_KEPT=1 \
  eval "$command" 2>/dev/null; then
  echo "a failed export passed" >&2
  exit 1
fi
[ "$(cd "$backups" && ls -1A)" = "$left" ] || { echo "a failed export changed the backups" >&2; exit 1; }
echo "units fine"
