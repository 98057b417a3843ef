#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the sample host on a fresh Debian 12 machine (as root): installs what is missing,
# builds, and starts tqdemo.exe under Wine on the display (DISPLAY). Without a display, or
# with --tour <folder>, it runs the guided tour instead (scripts/demo-tour.sh and its driver
# program tqdemotour.exe, tests/tour/): every page in both languages and one message box,
# pictured into build/tour/ (or <folder>).
#
# The host runs under your locale (TQ_LOCALE, else LC_ALL, else LANG), so it starts in your
# language where it has a file for it, else in English. Language files are read in the
# system's ANSI code page: the Chinese file reads only where that is 936 (zh_CN.UTF-8, say:
# TQ_LOCALE=zh_CN.UTF-8 bash scripts/run-demo.sh); elsewhere the host offers it with a
# message saying why it cannot be shown.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Only what it runs: the sample host and the libraries it loads.
cmake --preset mingw32 >/dev/null
cmake --build --preset mingw32 --target tqdemo tq_wine_warmup >/dev/null
if [ "${1:-}" = --tour ] || [ -z "${DISPLAY:-}" ]; then
    [ -n "${DISPLAY:-}" ] || echo "No display: the guided tour runs instead."
    cmake --build --preset mingw32 --target tqdemotour >/dev/null
    exec bash scripts/demo-tour.sh "${2:-build/tour}"
fi
export TQ_LOCALE=${TQ_LOCALE:-${LC_ALL:-${LANG:-}}}
# Wine's background processes end before the display does, on every way out (Ctrl+C
# included).
exec scripts/with-display.sh scripts/wine-session.sh run cmake/wine-run.sh build/bin/tqdemo.exe "$@"
