#!/usr/bin/env bash
# Checks that every Debian package whose files the CMake build found (libraries, headers,
# package configs, programs) is installed by tools/install-deps.sh: listed there, or pulled in
# by a listed package's dependencies. A package the build uses and the list misses would make
# ./test fail on a fresh machine.
#   tools/check-deps.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/.." && pwd)

# The packages the install script lists (its packages=( ... ) block).
listed=$(sed -n '/^packages=(/,/^)/p' "$here/install-deps.sh" | sed '1d;$d' | tr -s ' \t' '\n' | grep -v '^$')

# Everything the installed listed packages bring along, by Depends and Pre-Depends.
closure=$(dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Provides}\t${Pre-Depends}, ${Depends}\n' | awk -F'\t' -v listed="$listed" '
  $1 ~ /^ii/ {
    deps[$2] = $4
    n = split($3, prov, /, */)
    for (i = 1; i <= n; i++) { sub(/ .*/, "", prov[i]); if (prov[i] != "") provider[prov[i]] = provider[prov[i]] " " $2 }
  }
  END {
    n = split(listed, queue, "\n"); head = 1
    for (i = 1; i <= n; i++) seen[queue[i]] = 1
    while (head <= n) {
      p = queue[head++]; print p
      m = split(deps[p], alts, /[,|] */)
      for (j = 1; j <= m; j++) {
        d = alts[j]; sub(/^ +/, "", d); sub(/[ :(].*/, "", d)
        if (d == "") continue
        names = (d in deps) ? d : provider[d]
        k = split(names, each, " ")
        for (e = 1; e <= k; e++) if (each[e] != "" && !(each[e] in seen)) { seen[each[e]] = 1; queue[++n] = each[e] }
      }
    }
  }' | sort -u)

# The files the build found: cached file paths, and the package configs in cached folders.
files=$(grep -E '^[A-Za-z0-9_]+:(FILEPATH|PATH)=/' "$build/CMakeCache.txt" | sed 's/^[^=]*=//' | tr ';' '\n' | sort -u |
  while read -r path; do
    case "$path" in "$build"*|"$source_dir"*|"") continue ;; esac
    if [ -f "$path" ]; then echo "$path"
    elif [ -d "$path" ] && [ "$path" != /usr/include ]; then
      find "$path" -maxdepth 1 \( -name '*Config.cmake' -o -name '*-config.cmake' \) 2>/dev/null
    fi
  done | sort -u)

# Who owns each file: asked of dpkg once for all of them, by the path and by its real path
# (alternatives and merged /usr paths).
declare -A owners
while read -r file; do
  [ -n "$file" ] || continue
  real=$(readlink -f "$file")
  for p in "$file" "$real" "${real#/usr}"; do echo "$p"; done
done <<<"$files" | sort -u >"$build/check-deps.paths"
while IFS= read -r line; do
  path=${line#*: }
  pkgs=$(echo "${line%%: /*}" | tr ',' '\n' | sed 's/^ *//; s/:.*//')
  owners[$path]="${owners[$path]:-} $pkgs"
done < <(xargs -d '\n' dpkg -S 2>/dev/null <"$build/check-deps.paths" | grep -v '^diversion')

status=0
checked=0
while read -r file; do
  [ -n "$file" ] || continue
  real=$(readlink -f "$file")
  found="${owners[$file]:-}${owners[$real]:-}${owners[${real#/usr}]:-}"
  if [ -z "${found// }" ]; then
    echo "not from a Debian package: $file"
    status=1
    continue
  fi
  ok=0
  for o in $found; do grep -qx "$o" <<<"$closure" && ok=1; done
  if [ $ok -eq 0 ]; then
    echo "tools/install-deps.sh does not install $(echo $found | tr ' ' '\n' | sort -u | tr '\n' ' ')(for $file)"
    status=1
  fi
  checked=$((checked + 1))
done <<<"$files"
if [ $status -eq 0 ]; then
  echo "$checked files the build found, all from packages tools/install-deps.sh installs"
  echo "1 passed, 0 failed"
else
  echo "0 passed, 1 failed"
fi
exit $status
