#!/usr/bin/env bash
# What cmake --install puts in place for the desktop: the menu entry passes
# desktop-file-validate, the AppStream metadata passes appstreamcli (and names that entry and
# the binary), the hicolor icons are PNGs of their own sizes plus the scalable SVG, the entry's
# icon name is the icons' name, and both manual pages are there.
#   desktop_install_e2e.sh BUILD_DIR APP_ID
set -u
build_dir=$(cd "$1" && pwd)
id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { echo "FAIL: cmake --install"; cat "$work/install.log"; exit 1; }

failed=0
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }

# A validator passes only with nothing to say: its warnings count as failures too.
entry=$prefix/share/applications/$id.desktop
if [ -f "$entry" ]; then
  out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate $entry: $out"
  grep -qx "Icon=$id" "$entry" || fail "the menu entry's icon is not $id"
  grep -qx "Exec=plotdefender" "$entry" || fail "the menu entry does not start plotdefender"
else
  fail "no menu entry $entry"
fi

meta=$prefix/share/metainfo/$id.metainfo.xml
if [ -f "$meta" ]; then
  out=$(appstreamcli validate --no-net --no-color "$meta" 2>&1) || fail "appstreamcli validate $meta: $out"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" || fail "the metadata does not launch $id.desktop"
  grep -q "<binary>plotdefender</binary>" "$meta" || fail "the metadata does not provide the binary"
  # Each screenshot named in the metadata is one the source tree ships.
  for shot in $(grep -o '<image type="source"[^<]*</image>' "$meta" | sed 's#</image>##; s#.*/##'); do
    [ -f "$(dirname "$0")/../../desktop/screenshots/$shot" ] || fail "screenshot $shot is not in desktop/screenshots"
  done
  # The whole installed tree: the metadata finds its menu entry there.
  out=$(appstreamcli validate-tree --no-net --no-color "$prefix" 2>&1) || fail "appstreamcli validate-tree: $out"
else
  fail "no AppStream metadata $meta"
fi

# PNG: signature, then the IHDR chunk with width and height as big-endian 32-bit numbers.
png_size() {
  local bytes
  bytes=$(od -An -tx1 -N24 "$1" | tr -d ' \n')
  [ "${bytes:0:16}" = 89504e470d0a1a0a ] && [ "${bytes:24:8}" = 49484452 ] || return 1
  echo "$((16#${bytes:32:8}))x$((16#${bytes:40:8}))"
}
for size in 16 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  if [ ! -f "$icon" ]; then fail "no icon $icon"; continue; fi
  got=$(png_size "$icon") || { fail "$icon is not a PNG"; continue; }
  [ "$got" = "${size}x${size}" ] || fail "$icon is $got, not ${size}x${size}"
done
svg=$prefix/share/icons/hicolor/scalable/apps/$id.svg
[ -f "$svg" ] && head -c 400 "$svg" | grep -q "<svg" || fail "no scalable icon $svg"

for page in man6/plotdefender.6 man8/pdscores.8; do
  [ -f "$prefix/share/man/$page" ] || fail "no manual page $prefix/share/man/$page"
done

[ $failed -eq 0 ] || { echo "$failed failed"; exit 1; }
echo "1 passed, 0 failed"
