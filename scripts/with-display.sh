#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command with one Xvfb display for everything it starts (Wine needs a display to
# create windows). An existing DISPLAY is used as it is.
#
# The display has a window manager (openbox): hiding a window, Wine waits for a window
# manager to confirm it, up to two seconds per window without one, which made every
# dialog and message box of the tests cost two seconds (the framework suite: 146 s
# without, 50 s with it). Setting the prefix's windows unmanaged instead (X11 Driver,
# Managed=N) was about as fast, but a dialog test then lost its focus after a message box,
# and it would change the sample host's windows on a user's own display too
# (docs/PLATFORM.md).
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
wm_pid=
cleanup() {
    # Waiting for the servers means the display is free again when this script returns.
    local pid
    for pid in $wm_pid $xvfb_pid; do
        if kill "$pid" 2>/dev/null; then
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -f "$report" "$report.wm"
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
export DISPLAY=":$n"

# The window manager counts once it has taken the screen (it then runs --startup).
if command -v openbox >/dev/null; then
    openbox --sm-disable --startup "touch $report.wm" >/dev/null 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        [ -e "$report.wm" ] && break
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -e "$report.wm" ] || echo "with-display: openbox did not start: windows will close slowly" >&2
else
    echo "with-display: no window manager (openbox; scripts/setup.sh installs it): windows will close slowly" >&2
fi
"$@"
