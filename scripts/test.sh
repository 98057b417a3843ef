#!/usr/bin/env bash
# The whole test suite on a fresh Debian 12 machine (as root): installs what is missing,
# builds for 32-bit Windows and runs every test under Wine, ending with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
status=0
# The Wine session ends before the display, on every way out (Ctrl+C included).
scripts/with-display.sh scripts/wine-session.sh run ctest --preset mingw32 || status=$?

# The message-box tests leave screenshots as BMP files; keep PNG copies to look at.
shopt -s nullglob
for bmp in build/screenshots/*.bmp; do
    /usr/bin/convert "$bmp" "${bmp%.bmp}.png" || echo "could not convert $bmp" >&2
done
exit $status
