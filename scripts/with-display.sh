#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command with one Xvfb display for everything it starts (Wine needs a display to
# create windows). An existing DISPLAY is used as it is.
#
# The X server picks a free display itself and reports it (-displayfd), so two runs started
# together never share one: a display chosen by looking for lock files could be taken by
# another run between the look and the start. The server ends with this script on every
# exit path, an interrupt included.
set -euo pipefail
if [ -n "${DISPLAY:-}" ]; then
    exec "$@"
fi
report=$(mktemp)
xvfb_pid=
cleanup() {
    # Waiting for the server means its display is free again when this script returns.
    if [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; then
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -f "$report"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$report" >/dev/null 2>&1 &
xvfb_pid=$!
n=
for _ in $(seq 100); do
    # The number counts once its line is complete.
    if read -r line <"$report" && [[ $line =~ ^[0-9]+$ ]]; then
        n=$line
        break
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$n" ]; then
    echo "with-display: Xvfb did not start (no display reported within 10 s; is it installed?)" >&2
    exit 1
fi
DISPLAY=":$n" "$@"
