#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/with-display.sh gives every run a display of its own, even when runs start
# together, with a window manager on it, ends its X server when the run ends, passes the
# command's status on, and fails clearly when the X server does not start.
set -uo pipefail
. "$(dirname "$0")/check-lib.sh"
with_display=$repo/scripts/with-display.sh

# Two runs started together: each command sees a display whose socket exists.
probe='echo "$DISPLAY"; [ -S "/tmp/.X11-unix/X${DISPLAY#:}" ] && echo socket; sleep 2'
env -u DISPLAY "$with_display" bash -c "$probe" >"$scratch/run1" 2>&1 &
first=$!
env -u DISPLAY "$with_display" bash -c "$probe" >"$scratch/run2" 2>&1 &
second=$!
wait "$first" || fail "the first run failed: $(cat "$scratch/run1")"
wait "$second" || fail "the second run failed: $(cat "$scratch/run2")"
d1=$(head -n1 "$scratch/run1")
d2=$(head -n1 "$scratch/run2")
case "$d1$d2" in
    :*:*) ;;
    *) fail "a run saw no display: '$d1' and '$d2'" ;;
esac
if [ -n "$d1" ] && [ "$d1" = "$d2" ]; then fail "both runs got display $d1"; else pass "two runs got $d1 and $d2"; fi
grep -qx socket "$scratch/run1" && grep -qx socket "$scratch/run2" || fail "a run's display had no server"

# Each run's X server is gone once the run has ended.
for d in "$d1" "$d2"; do
    n=${d#:}
    [ -n "$n" ] || continue
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then
        fail "the X server of $d is still there after its run"
    fi
done

# The display has a window manager by the time the command starts (Wine waits up to two
# seconds for one whenever a window is hidden): it names itself on the root window.
if command -v xprop >/dev/null && command -v openbox >/dev/null; then
    wm=$(env -u DISPLAY "$with_display" bash -c \
        'id=$(xprop -root _NET_SUPPORTING_WM_CHECK | grep -o "0x[0-9a-f]*") && xprop -id "$id" _NET_WM_NAME' 2>&1)
    grep -qi '"openbox"' <<<"$wm" && pass "the display has its window manager" ||
        fail "no window manager on the display: '$wm'"
else
    fail "openbox or xprop is missing (scripts/setup.sh installs them)"
fi

# The command's status is the run's status.
env -u DISPLAY "$with_display" bash -c 'exit 7'
status=$?
[ "$status" = 7 ] && pass "the command's status is passed on" || fail "status $status instead of 7"

# An X server that does not start: a clear failure, and the command is not run.
mkdir -p "$scratch/bin"
printf '#!/bin/sh\necho "cannot open display" >&2\nexit 1\n' >"$scratch/bin/Xvfb"
chmod +x "$scratch/bin/Xvfb"
start=$SECONDS
if env -u DISPLAY PATH="$scratch/bin:$PATH" "$with_display" touch "$scratch/ran" 2>"$scratch/err"; then
    fail "a run without an X server succeeded"
else
    pass "a run without an X server fails"
fi
grep -qi "xvfb" "$scratch/err" || fail "no clear message when Xvfb does not start: '$(cat "$scratch/err")'"
[ ! -e "$scratch/ran" ] || fail "the command ran without a display"
[ $((SECONDS - start)) -lt 8 ] || fail "the failure took $((SECONDS - start)) s to notice"

finish
