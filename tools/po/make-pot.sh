#!/bin/sh
# Writes the translation template of every text the player reads: the screens' texts
# (content/gui/screens.txt), the lines inside the promotion page's pictures (content/promo/*.svg)
# and the texts the program's source marks with Tr("...") or TrNoop("...").
# Usage: tools/po/make-pot.sh [OUTPUT]   (default po/plotdefender.pot)
# Needs gettext (xgettext, msgcat) and python3.
set -eu
export LC_ALL=C.UTF-8
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/po/plotdefender.pot}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"
python3 tools/po/screen_texts.py content/gui/screens.txt > "$work/screen_texts.po"
python3 tools/po/svg_texts.py content/promo/*.svg > "$work/picture_texts.po"
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$work/sources"
xgettext --no-wrap --language=C++ --from-code=UTF-8 --keyword= --keyword=Tr --keyword=TrNoop \
  --add-comments=TRANSLATORS: --sort-by-file \
  --files-from="$work/sources" --output="$work/code.po"
cat > "$work/header.po" <<'HEADER'
# Translations of Plot Defender ("Грядочный переполох").
# Every text is keyed by its Russian source text. See docs/translations.md.
msgid ""
msgstr ""
"Project-Id-Version: plotdefender\n"
"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\n"
"Last-Translator: FULL NAME <EMAIL@ADDRESS>\n"
"Language-Team: LANGUAGE\n"
"Language: \n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"
HEADER
# The screens first (the order a player meets them), then the pictures', then the program's texts.
cat "$work/header.po" "$work/screen_texts.po" > "$work/screens.po"
cat "$work/header.po" "$work/picture_texts.po" > "$work/pictures.po"
msgcat --use-first --no-wrap "$work/screens.po" "$work/pictures.po" "$work/code.po" -o "$work/all.pot"
mv "$work/all.pot" "$out"
