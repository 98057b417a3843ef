#!/usr/bin/env bash
# Runs the sample host on a fresh Debian 12 machine (as root): installs what is missing,
# builds, and starts tqdemo.exe under Wine. Extra arguments go to the sample host.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh >/dev/null
# Wine's background processes end before the display does.
exec scripts/with-display.sh bash -c \
    'cmake/wine-run.sh build/bin/tqdemo.exe "$@"; rc=$?; scripts/wine-session.sh stop; exit $rc' run-demo "$@"
