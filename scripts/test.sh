#!/usr/bin/env bash
# The whole test suite on a fresh Debian 12 machine (as root): installs what is missing,
# builds for 32-bit Windows and runs every test under Wine, ending with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec scripts/with-display.sh ctest --preset mingw32
