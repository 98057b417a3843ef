#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# cmake/wine-run.sh ends when its program ends, with the program's status and all of its
# output, even while a process that the program started (as Wine's background processes
# and helpers are) still holds the program's standard output and error. CTest, like any
# reader of a pipe, waits until every holder of the pipe has closed it: without this, a
# test that had passed was held open until its time-out.
#
#   wine-run-check.sh HOLDER_EXE
#
# HOLDER_EXE is tq_output_holder.exe of the build (held-output/OutputHolder.cpp): it starts
# a process that inherits its outputs and waits for a release file, then exits with status
# 3. The run must be over while that process still waits.
set -uo pipefail
. "$(dirname "$0")/check-lib.sh"
holder=${1:?usage: wine-run-check.sh HOLDER_EXE}
runner=$repo/cmake/wine-run.sh
to_wine() { printf 'Z:%s' "${1//\//\\}"; }

# release NAME: lets the holder of that run end, and tells whether it did (within a
# minute; it only has to notice the file and write another).
holders=()
release() {
    touch "$scratch/$1.release"
    for _ in $(seq 600); do [ -e "$scratch/$1.finished" ] && return 0; sleep 0.1; done
    return 1
}
# Every holder is released on every way out, before its folder goes.
trap 'for name in "${holders[@]}"; do release "$name"; done; rm -rf -- "$scratch"' EXIT

# run_holder NAME REDIRECTION: runs the program through the runner; its combined output
# lands in $scratch/NAME.out, its status in $status.
run_holder() {
    local name=$1 target=$2
    holders+=("$name")
    local args=("$holder" "$(to_wine "$scratch/$name.release")" "$(to_wine "$scratch/$name.finished")")
    case "$target" in
        pipe) "$runner" "${args[@]}" 2>&1 | cat >"$scratch/$name.out"; status=${PIPESTATUS[0]} ;;
        file) "$runner" "${args[@]}" >"$scratch/$name.out" 2>&1; status=$? ;;
    esac
}

check_run() {
    local name=$1 how=$2
    if [ -e "$scratch/$name.finished" ]; then
        fail "through $how: the run ended only after the process its program left behind"
    else
        pass "through $how: the run ended while the left-behind process still held its output"
    fi
    [ "$status" = 3 ] && pass "through $how: the program's status 3 is the run's" ||
        fail "through $how: status $status instead of the program's 3"
    grep -q "the holder runs" "$scratch/$name.out" || fail "through $how: standard output lost: $(cat "$scratch/$name.out")"
    grep -q "a line on standard error" "$scratch/$name.out" || fail "through $how: standard error lost: $(cat "$scratch/$name.out")"
}

# A pipe, as CTest reads a test's output (and as $(...) reads a command's).
run_holder piped pipe
check_run piped "a pipe"
# A file, as a log is written: the program writes to it directly.
run_holder filed file
check_run filed "a file"

# The process left behind really was alive and waiting all along: it ends once released.
for name in "${holders[@]}"; do
    release "$name" && pass "$name: the left-behind process ended once released" ||
        fail "$name: the left-behind process did not finish after its release"
done

finish
