#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds the project for 32-bit Windows into build/ and for 64-bit Windows
# into build64/; with preset names (mingw32, mingw64), only those.
#
#   scripts/build.sh [PRESET...]
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(mingw32 mingw64)
for preset in "${presets[@]}"; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done
