#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when any is missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev zlib1g-dev libssl-dev libpng-dev
  librsvg2-dev libcairo2-dev libfreetype-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb xauth libx11-dev libxtst-dev libegl-mesa0 libgl1-mesa-dri
  libcurl4-openssl-dev xdg-utils
  libmicrohttpd-dev libcpp-httplib-dev libsqlite3-dev libpqxx-dev postgresql postgresql-common chromium wrk valgrind
  debhelper dpkg-dev fakeroot lintian
  desktop-file-utils appstream man-db groff-base
  gettext
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Some packages are missing. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q "${missing[@]}"
