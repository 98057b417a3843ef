#!/usr/bin/env bash
# Configures and builds the project for 32-bit Windows into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset mingw32 >/dev/null
cmake --build --preset mingw32
