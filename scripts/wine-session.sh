#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Wine session of a test run (or of the sample host) for the build's prefix.
#
#   wine-session.sh start [build folder]
#   wine-session.sh stop [build folder]
#   wine-session.sh run [--build FOLDER] COMMAND [ARGS...]
#
# `run` starts the session, runs the command and stops the session on every way out: the
# command's end, a failure, and an interrupt (Ctrl+C) or termination. Its status is the
# command's (130 after an interrupt, 143 after a termination).
#
# Wine's background processes (the wineserver, and the desktop process that the first
# window program starts) inherit the output pipes of the program that started them. Under
# CTest that program's test would then be held open until they exit, that is, until the
# whole run is over. Starting them here, with their output going nowhere, keeps each
# test's time its own.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
command=${1:-}
shift || true

build=$here/build
if [ "$command" = run ]; then
    if [ "${1:-}" = --build ]; then
        build=$2
        shift 2
    fi
    [ $# -gt 0 ] || { echo "usage: $0 run [--build FOLDER] COMMAND [ARGS...]" >&2; exit 2; }
else
    build=${1:-$build}
fi
export WINEPREFIX=$build/wineprefix

start() {
    # A server still running (a Wine program leaves one behind for a few seconds after
    # it ends) cannot be made persistent: wait for it to end, then start ours.
    if ! wineserver -p </dev/null >/dev/null 2>&1; then
        wineserver -w </dev/null >/dev/null 2>&1 || true
        wineserver -p </dev/null >/dev/null 2>&1 ||
            { echo "wine-session: could not start the wineserver of $WINEPREFIX" >&2; return 1; }
    fi
    # A program that makes one window brings up the desktop process and the services.
    if [ -f "$build/bin/tq_wine_warmup.exe" ]; then
        "$here/cmake/wine-run.sh" "$build/bin/tq_wine_warmup.exe" </dev/null >/dev/null 2>&1 || true
    else
        # Without it, the first test program starts them, and CTest waits for them to end.
        echo "wine-session: $build/bin/tq_wine_warmup.exe is not built (target tq_wine_warmup):" \
             "the first test may be held open until the session ends" >&2
    fi
}

stop() {
    wineserver -k >/dev/null 2>&1 || true
}

case "$command" in
    start)
        "$here/cmake/wine-prefix.sh" "$WINEPREFIX"
        start
        ;;
    stop)
        stop
        ;;
    run)
        # Bash runs a trap for a signal only once the command in the foreground has
        # ended, so the session stops after the command, before this script exits. A
        # prefix that is refused has no session of ours to stop.
        trap 'exit 130' INT
        trap 'exit 143' TERM
        trap 'exit 129' HUP
        "$here/cmake/wine-prefix.sh" "$WINEPREFIX"
        trap stop EXIT
        start
        status=0
        "$@" || status=$?
        exit $status
        ;;
    *)
        echo "usage: $0 start|stop [build folder] | run [--build FOLDER] COMMAND [ARGS...]" >&2
        exit 2
        ;;
esac
