#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs tqbase.exe, the command-line host of TQBase, under Wine: arguments go to it as they
# are, its output comes back as UTF-8 text and its exit code is this script's.
#
#   scripts/tqbase.sh --help
#   scripts/tqbase.sh reg list 'HKCU\Software\Wine'      (there in every prefix)
#   TQ_LOCALE=zh_CN.UTF-8 scripts/tqbase.sh dict translate lang IDS_TITLE 2052
#
# It builds tqbase.exe first when build/bin has none. TQ_BUILD names another build folder
# to run the program of (build64 for the 64-bit one; each test suite names its own), in
# that build's Wine prefix. Without an X display it runs without
# one, so a message box of the library fails at once rather than waiting on a screen no one
# sees. TQ_LOCALE chooses the process's ANSI code page, which the library's dictionary
# reads language files in (zh_CN.UTF-8 for code page 936 files).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exe=${TQ_BUILD:-$root/build}/bin/tqbase.exe
if [ ! -f "$exe" ] && [ -n "${TQ_BUILD:-}" ]; then
    echo "tqbase: $exe is not built (target tqbase_cli)" >&2
    exit 1
fi
if [ ! -f "$exe" ]; then
    echo "tqbase: building $exe first" >&2
    if ! (cd "$root" && cmake --preset mingw32 >/dev/null &&
          cmake --build --preset mingw32 --target tqbase_cli >/dev/null); then
        echo "tqbase: the build failed" >&2
        exit 1
    fi
fi
# Arguments reach the program through the Unix locale's character set: make it UTF-8 when
# the caller's shell names none.
if [ -z "${LC_ALL:-}${LC_CTYPE:-}${LANG:-}" ]; then
    export LANG=C.UTF-8
fi
if [ -z "${DISPLAY:-}" ]; then
    export TQ_DISPLAY=none
fi
exec "$root/cmake/wine-run.sh" "$exe" "$@"
