#!/bin/sh
# Makes po/plotdefender.pot from the sources again and brings every po/*.po up to it (msgmerge:
# new texts empty, changed ones fuzzy). Russian, the source language, gets every text as its
# own translation. Usage: tools/po/update-po.sh
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/tools/po/make-pot.sh" 2>/dev/null
for po in "$root"/po/*.po; do
  if [ "$(basename "$po")" = ru.po ]; then
    msgmerge --quiet --no-wrap --no-fuzzy-matching "$po" "$root/po/plotdefender.pot" -o - |
      msgen --no-wrap - -o "$po.new"
    mv "$po.new" "$po"
  else
    msgmerge --quiet --no-wrap --update --backup=none "$po" "$root/po/plotdefender.pot"
  fi
done
