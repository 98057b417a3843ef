#!/usr/bin/env bash
# Runs the sample host on a fresh Debian 12 machine (as root): installs what is missing,
# builds, and starts tqdemo.exe under Wine. Extra arguments go to the sample host.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh >/dev/null
# Wine's background processes end before the display does, on every way out (Ctrl+C
# included).
exec scripts/with-display.sh scripts/wine-session.sh run cmake/wine-run.sh build/bin/tqdemo.exe "$@"
