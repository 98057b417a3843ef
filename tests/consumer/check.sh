#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a build tree, builds the consumer example against the installed package in a
# separate CMake project, and runs it under Wine. Prints one PASSED or FAILED line.
#
#   check.sh <build folder> <toolchain file>
#
# The package goes to <build>/install, the consumer's build to <build>/consumer; the run
# uses the build's Wine prefix.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:?build folder}")
toolchain=${2:?toolchain file}
# Only ever clear folders inside a real build tree.
if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "consumer example: FAILED ($build is not a build folder)"
    exit 1
fi
arch=$(basename "$toolchain" .cmake); arch=${arch#toolchain-}; arch=${arch%%-*}

step() {
    local what=$1; shift
    if ! "$@"; then
        echo "consumer example ($arch): FAILED ($what)"
        exit 1
    fi
}

rm -rf "$build/install" "$build/consumer"
step install cmake --install "$build" --prefix "$build/install"
step configure cmake -S "$here" -B "$build/consumer" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_PREFIX_PATH="$build/install"
step build cmake --build "$build/consumer"
step run env TQ_WINEPREFIX="$build/wineprefix" "$root/cmake/wine-run.sh" "$build/consumer/tqconsumer.exe"
echo "consumer example ($arch): PASSED"
