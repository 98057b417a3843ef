#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds the project for 32-bit Windows into build/ and for 64-bit Windows
# into build64/.
set -euo pipefail
cd "$(dirname "$0")/.."
for preset in mingw32 mingw64; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done
