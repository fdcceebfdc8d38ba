#!/bin/sh
# Every text the sources show the player is in the template (po/plotdefender.pot) and has a
# Russian and an English translation; every catalogue of po/ compiles cleanly.
#   tests/po/check_translations.sh SOURCE_DIR
set -eu
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$src/tools/po/make-pot.sh" "$work/now.pot" 2>/dev/null
status=0
for def in plotdefender.pot ru.po en.po; do
  flag=
  [ "$def" = plotdefender.pot ] && flag=--use-untranslated
  if ! msgcmp $flag "$src/po/$def" "$work/now.pot"; then
    echo "po/$def lacks texts the sources show (tools/po/make-pot.sh, then docs/translations.md)" >&2
    status=1
  fi
done
for po in "$src"/po/*.po; do
  msgfmt --check --output-file=/dev/null "$po" || status=1
done
exit $status
