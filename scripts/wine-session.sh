#!/usr/bin/env bash
# Starts (start) or ends (stop) the Wine session of a test run for the build's prefix.
#
# Wine's background processes (the wineserver, and the desktop process that the first
# window program starts) inherit the output pipes of the program that started them. Under
# CTest that program's test would then be held open until they exit, that is, until the
# whole run is over. Starting them here, with their output going nowhere, keeps each
# test's time its own.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$here/build}
export WINEPREFIX=$build/wineprefix
case "$1" in
    start)
        "$here/cmake/wine-prefix.sh" "$WINEPREFIX"
        wineserver -p </dev/null >/dev/null 2>&1
        # Any program of ours brings up the desktop process.
        "$here/cmake/wine-run.sh" "$build/bin/tqdemo.exe" --quit </dev/null >/dev/null 2>&1 || true
        ;;
    stop)
        wineserver -k >/dev/null 2>&1 || true
        ;;
    *)
        echo "usage: $0 start|stop [build folder]" >&2
        exit 2
        ;;
esac
