#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the language-file check natively (it includes no Windows header) with the
# sanitizers and runs NativeCheck.cpp. Exit 77 (skipped) when the machine has no native
# C++ compiler.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
core=$here/../../cli/dictcheck
parser=$here/../../tqbase/dictionary
cxx=$(command -v clang++ || command -v g++ || true)
if [ -z "$cxx" ]; then
    echo "no native C++ compiler: skipped"
    exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cxx" -std=c++17 -Wall -Wextra -Werror -g -O1 -fsanitize=address,undefined -fno-sanitize-recover=all \
    -I"$core" -I"$parser" "$core/LanguageFileCheck.cpp" "$core/FormatSpecifiers.cpp" "$parser/LanguageFileParser.cpp" \
    "$here/native/NativeCheck.cpp" \
    -o "$out/native-check"
"$out/native-check"
