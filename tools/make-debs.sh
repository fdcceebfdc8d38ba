#!/usr/bin/env bash
# Builds the Debian packages (plotdefender, plotdefender-data, pdscores) with dpkg-buildpackage
# from a copy of this source tree, so the checkout stays as it was, and checks them with lintian.
#   tools/make-debs.sh OUTDIR
# Writes the .deb files, the .buildinfo and the .changes into OUTDIR. Fails when the build fails
# or lintian reports an error. PD_DEB_JOBS sets the compile jobs (default: all cores).
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 OUTDIR" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
jobs=${PD_DEB_JOBS:-$(nproc)}

for tool in dpkg-buildpackage dh lintian; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run tools/install-deps.sh" >&2; exit 1; }
done

version=$(cd "$source_dir" && dpkg-parsechangelog -S Version)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/plotdefender-$version
mkdir "$tree"

# The sources: what git tracks plus new files it does not ignore (none of the build folders);
# outside a git checkout, everything but the build folders.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
     while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
     tar --null -T - -cf -) | tar -xf - -C "$tree"
else
  tar -C "$source_dir" --exclude='./build' --exclude='./build-*' --exclude='./.git' -cf - . |
    tar -xf - -C "$tree"
fi

cd "$tree"
dpkg-checkbuilddeps || { echo "missing build dependencies: run tools/install-deps.sh" >&2; exit 1; }
# No tests in the package build (./test runs them); unsigned, binary packages only.
DEB_BUILD_OPTIONS="nocheck parallel=$jobs" dpkg-buildpackage -b -us -uc

changes=$(ls "$work"/plotdefender_"${version}"_*.changes)
echo "Written to $out:"
for f in $(sed -n '/^Files:/,/^[^ ]/{/^ /s/.* //p}' "$changes") "$(basename "$changes")"; do
  cp "$work/$f" "$out/"
  echo "  $f"
done

# lintian over everything the build made; an error fails the script, the rest is shown.
lintian --fail-on error "$out/$(basename "$changes")"
