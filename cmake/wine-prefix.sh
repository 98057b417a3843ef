#!/usr/bin/env bash
# Creates a 64-bit Wine prefix once (about 15 s), under a lock so that parallel test runs
# wait for the first one instead of racing it.
set -euo pipefail
prefix=$1
[ -f "$prefix/.tq-ready" ] && exit 0
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
[ -f "$prefix/.tq-ready" ] && exit 0
rm -rf "$prefix"
WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    wine wineboot -i >/dev/null 2>&1 || true
WINEPREFIX=$prefix wineserver -w || true
[ -d "$prefix/drive_c/windows/syswow64" ] || { echo "wine-prefix: prefix at $prefix is incomplete" >&2; exit 1; }
touch "$prefix/.tq-ready"
