#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/wine-session.sh run stops the Wine session on every way out of its command:
# a normal end, a failure, an interrupt (Ctrl+C reaches the whole process group) and a
# termination. The test and run commands go through it.
set -uo pipefail
. "$(dirname "$0")/check-lib.sh"
make_wine_stubs "$scratch/bin" "$scratch/wine.log"
export PATH="$scratch/bin:$PATH"
session=$repo/scripts/wine-session.sh
build=$scratch/build
mkdir -p "$build/bin"
: >"$build/bin/tq_wine_warmup.exe"
stops() { grep -c "^$build/wineprefix wineserver -k" "$scratch/wine.log"; }

# Normal end and failure: the command's status, and the session stopped once.
for expected in 0 3; do
    : >"$scratch/wine.log"
    "$session" run --build "$build" bash -c "exit $expected" >/dev/null 2>&1
    status=$?
    [ "$status" = "$expected" ] || fail "status $status instead of $expected"
    grep -q "^$build/wineprefix wineserver -p" "$scratch/wine.log" || fail "the session was not started"
    [ "$(stops)" = 1 ] && pass "stopped after a command ending with $expected" ||
        fail "session stopped $(stops) times after a command ending with $expected"
done

# A server left running by a program that just ended: the session waits for it to end
# and then starts its own.
: >"$scratch/wine.log"
touch "$scratch/bin/server-running"
"$session" run --build "$build" true >/dev/null 2>&1 || fail "no session while an earlier server was ending"
grep -q "wineserver -w" "$scratch/wine.log" || fail "the session did not wait for the earlier server"
[ "$(grep -c "wineserver -p" "$scratch/wine.log")" = 2 ] && pass "waits for a server that is still ending" ||
    fail "the session did not start its server after the earlier one ended"

# Interrupt and termination while the command runs, sent to the whole process group as
# the terminal does. With job control on, a background job gets a process group of its
# own and keeps the default reaction to SIGINT (without it, bash would ignore SIGINT in
# the job, and an ignored signal cannot be trapped).
set -m
for signal in INT TERM; do
    : >"$scratch/wine.log"
    rm -f "$scratch/started"
    "$session" run --build "$build" bash -c "touch '$scratch/started'; sleep 30" >/dev/null 2>&1 &
    leader=$!
    for _ in $(seq 100); do [ -e "$scratch/started" ] && break; sleep 0.1; done
    [ -e "$scratch/started" ] || fail "the command did not start"
    kill -s "$signal" -- "-$leader" 2>/dev/null
    wait "$leader"
    status=$?
    [ "$status" -ne 0 ] || fail "status 0 after SIG$signal"
    [ "$(stops)" = 1 ] && pass "stopped after SIG$signal (status $status)" ||
        fail "session stopped $(stops) times after SIG$signal"
done
set +m

# A prefix that is refused starts no session and stops none (it may be someone's own).
: >"$scratch/wine.log"
mkdir -p "$scratch/foreign/wineprefix"
echo "user data" >"$scratch/foreign/wineprefix/user.reg"
if "$session" run --build "$scratch/foreign" true >/dev/null 2>&1; then fail "ran on a refused prefix"; fi
[ ! -s "$scratch/wine.log" ] || fail "Wine was touched for a refused prefix: $(cat "$scratch/wine.log")"

# The test command and the run command go through it.
for script in scripts/test.sh scripts/run-demo.sh; do
    grep -q "wine-session.sh run" "$repo/$script" || fail "$script does not run its command through wine-session.sh run"
done

finish
