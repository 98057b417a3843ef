#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The whole test suite on a fresh Debian 12 machine (as root): installs what is missing,
# builds for 32-bit and 64-bit Windows, and runs every test under Wine, the 32-bit suite
# first, then the 64-bit one. Each suite ends with CTest's summary and includes the
# consumer example (a host built against the installed package). Exits non-zero when
# either suite fails. It ends with the time of each step and the ten slowest CTest
# entries (scripts/test-times.py).
#
# TQ_SUITES=together runs the two suites at the same time (each has its own build, prefix
# and display, so they share nothing but the processors), each into a log that is printed
# whole when both have ended, the 32-bit one first.
set -euo pipefail
cd "$(dirname "$0")/.."

steps=()
timed() {
    local name=$1 started=$SECONDS
    shift
    "$@"
    steps+=("$name=$((SECONDS - started))")
}
timed "set-up" bash scripts/setup.sh
for preset in mingw32 mingw64; do
    timed "build $preset" bash scripts/build.sh "$preset"
done

status=0
results=()
# suite LABEL PRESET BUILD: runs one suite and writes "<ctest status> <seconds>" into
# $outcomes/LABEL.
outcomes=$(mktemp -d)
trap 'rm -rf "$outcomes"' EXIT
suite() {
    # Wine wants an absolute prefix path.
    local label=$1 preset=$2 build=$PWD/$3 rc=0 started=$SECONDS
    echo
    echo "=== $label suite (preset $preset) ==="
    rm -f "$build/Testing/ctest-junit.xml"
    # The Wine session ends before the display, on every way out (Ctrl+C included).
    scripts/with-display.sh scripts/wine-session.sh run --build "$build" \
        ctest --preset "$preset" --output-junit "$build/Testing/ctest-junit.xml" || rc=$?
    echo "$rc $((SECONDS - started))" >"$outcomes/$label"
}
suites=("32-bit mingw32 build" "64-bit mingw64 build64")
if [ "${TQ_SUITES:-}" = together ]; then
    pids=()
    for entry in "${suites[@]}"; do
        read -r label preset build <<<"$entry"
        suite "$label" "$preset" "$build" >"$outcomes/$label.log" 2>&1 &
        pids+=($!)
    done
    wait "${pids[@]}" || true
    for entry in "${suites[@]}"; do
        read -r label _ <<<"$entry"
        cat "$outcomes/$label.log"
    done
else
    for entry in "${suites[@]}"; do
        read -r label preset build <<<"$entry"
        suite "$label" "$preset" "$build"
    done
fi
for entry in "${suites[@]}"; do
    read -r label _ <<<"$entry"
    read -r rc seconds <"$outcomes/$label" || { rc="no result"; seconds=0; }
    verdict=passed
    if [ "$rc" != 0 ]; then
        verdict="FAILED (ctest exit $rc)"
        status=1
    fi
    steps+=("$label suite=$seconds")
    results+=("$label suite: $verdict in $seconds s")
done

# The message-box tests leave screenshots as BMP files; keep PNG copies to look at.
shopt -s nullglob
for bmp in build/screenshots/*.bmp build64/screenshots/*.bmp; do
    /usr/bin/convert "$bmp" "${bmp%.bmp}.png" || echo "could not convert $bmp" >&2
done

echo
step_args=()
for step in "${steps[@]}"; do step_args+=(--step "$step"); done
python3 scripts/test-times.py "${step_args[@]}" --suite 32-bit=build --suite 64-bit=build64 ||
    echo "(could not list the times)" >&2
echo
printf '%s\n' "${results[@]}"
exit $status
