#!/usr/bin/env bash
# The installed game (cmake --install to a prefix) started from a folder the player cannot
# write: it starts, keeps what it writes in the user's data folder, writes nothing beside
# itself, and a termination signal ends it at once with status 0.
set -u
source "$(dirname "$0")/sigterm.sh"
build_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
chmod 755 "$work"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
prefix=$work/prefix
home=$work/home
mkdir -p "$home"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
[ -x "$prefix/bin/plotdefender" ] && [ -f "$prefix/share/plotdefender/Data/data.vda" ] ||
  { echo "FAIL: the install has no game or no data"; exit 1; }
chmod -R a-w "$prefix"
# Root may write anywhere: the game runs as an ordinary user then, as a player would.
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$home"
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
cd "$home"
"${as_player[@]}" env HOME="$home" XDG_DATA_HOME="$home/xdg" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$prefix/bin/plotdefender" >"$home/game.log" 2>&1 &
pid=$!

fail() {
  echo "FAIL: $*"
  cat "$home/game.log"
  kill -9 "$pid" 2>/dev/null
  exit 1
}

for _ in $(seq 100); do
  [ -f "$home/xdg/plotdefender/data/data1.vda" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the game did not keep running"
[ -f "$home/xdg/plotdefender/data/data1.vda" ] || fail "the game's own archive is not in the user's data folder"
[ -z "$(find "$prefix" -newer "$home/game.log" -print -quit)" ] || fail "the game wrote into its install"
end_on_sigterm "$pid"
echo "1 passed, 0 failed"
