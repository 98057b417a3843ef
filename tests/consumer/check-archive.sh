#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the release archive of a build tree with cpack, unpacks it into an empty folder
# and checks it as a developer would use it, with nothing of the checkout: the contents
# (licence, notes, headers, package, toolchain files, programs, language folder), stripped
# binaries whose debug information sits beside them, then the archive's own consumer
# example built with the archive's toolchain file against the archive alone, and run;
# every installed header compiled alone in an empty project.
# Prints one PASSED or FAILED line.
#
#   check-archive.sh <build folder> <objdump of the target>
#
# The archive goes to <build>/package, the unpacked tree and the example's build to
# <build>/archive-check; the runs use the build's Wine prefix.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:?build folder}")
objdump=${2:?objdump}
# Only ever clear folders inside a real build tree.
if [ ! -f "$build/CMakeCache.txt" ] || [ ! -f "$build/CPackConfig.cmake" ]; then
    echo "release archive: FAILED ($build is not a build folder)"
    exit 1
fi

fail() {
    echo "release archive${arch:+ ($arch)}: FAILED ($*)"
    exit 1
}
step() {
    local what=$1; shift
    "$@" || fail "$what"
}

arch=
rm -rf "$build/package" "$build/archive-check"
mkdir -p "$build/archive-check/unpacked"
step cpack cpack --config "$build/CPackConfig.cmake" -B "$build/package" >"$build/archive-check/cpack.log"
shopt -s nullglob
archives=("$build"/package/TQBase-*-win*.zip)
[ ${#archives[@]} = 1 ] || fail "expected one archive in $build/package, found ${#archives[@]}"
archive=${archives[0]}
name=$(basename "$archive" .zip)
arch=${name##*-}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ "$name" = "TQBase-$version-$arch" ] || fail "archive named $name, not TQBase-$version-win32/win64"

(cd "$build/archive-check/unpacked" && unzip -q "$archive") || fail "unzip"
tree=$build/archive-check/unpacked/$name
[ -d "$tree" ] || fail "no top folder $name in the archive"

case "$arch" in
    win32) toolchain=toolchain-i686-w64-mingw32.cmake ;;
    win64) toolchain=toolchain-x86_64-w64-mingw32.cmake ;;
    *) fail "unknown architecture $arch" ;;
esac
for file in LICENSE README.md CHANGELOG.md \
            include/TQBase/TQBase.h include/TQBase/TQBaseVersion.h include/tqafx/afxwin.h \
            lib/libTQBase.dll.a lib/libtqafx.dll.a lib/libafxmain.a \
            lib/cmake/TQBase/TQBaseConfig.cmake lib/cmake/TQBase/$toolchain \
            lib/cmake/TQBase/mingw-posix-common.cmake \
            bin/tqbase.exe bin/tqdemo.exe bin/Language/English.ini bin/Language/Chinese.ini \
            bin/libstdc++-6.dll examples/consumer/CMakeLists.txt; do
    [ -f "$tree/$file" ] || fail "$file missing"
done
grep -q "MIT License" "$tree/LICENSE" || fail "LICENSE is not the MIT licence"

# Each of our binaries: no debug sections of its own, a debug link naming its .debug
# file, and that file holding the debug information.
for file in TQBase.dll tqafx.dll tqbase.exe tqdemo.exe; do
    binary=$tree/bin/$file
    [ -f "$binary.debug" ] || fail "$file.debug missing"
    sections=$("$objdump" -h "$binary") || fail "objdump $file"
    if grep -q '\.debug_info' <<<"$sections"; then fail "$file is not stripped"; fi
    "$objdump" -s -j .gnu_debuglink "$binary" | grep -q "$file.debu" || fail "$file has no debug link to $file.debug"
    "$objdump" -h "$binary.debug" | grep -q '\.debug_info' || fail "$file.debug holds no debug information"
done

# The consumer example: configured with the archive's toolchain file, finding the package
# in the archive only (no package registry, no build tree).
example=$build/archive-check/consumer
step "configure the example" cmake -S "$tree/examples/consumer" -B "$example" \
    -DCMAKE_TOOLCHAIN_FILE="$tree/lib/cmake/TQBase/$toolchain" -DCMAKE_PREFIX_PATH="$tree" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF \
    >"$build/archive-check/configure.log"
found=$(sed -n 's/^TQBase_DIR:PATH=//p' "$example/CMakeCache.txt")
[ "$found" = "$tree/lib/cmake/TQBase" ] || fail "the example found the package in '$found', not in the archive"
step "build the example" cmake --build "$example" >"$build/archive-check/build.log"

# Every installed header compiled alone, in an empty project of its own.
step "compile each installed header alone (see $build/archive-check/headers.log)" \
    cmake -S "$here/headers" -B "$build/archive-check/headers" \
    -DCMAKE_TOOLCHAIN_FILE="$tree/lib/cmake/TQBase/$toolchain" -DCMAKE_PREFIX_PATH="$tree" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF \
    >"$build/archive-check/headers.log" 2>&1
step "compile each installed header alone (see $build/archive-check/headers.log)" \
    cmake --build "$build/archive-check/headers" -j 2 -- -k >>"$build/archive-check/headers.log" 2>&1
headers=$(grep -o '[0-9]* installed headers' "$build/archive-check/headers.log")

export TQ_WINEPREFIX=$build/wineprefix
step "run the example" "$root/cmake/wine-run.sh" "$example/tqconsumer.exe"
# The archive's own command-line host reads the stripped library's version resource.
report=$(TQ_DISPLAY=none "$root/cmake/wine-run.sh" "$tree/bin/tqbase.exe" version "$tree/bin/TQBase.dll" | tr -d '\r') \
    || fail "tqbase.exe version"
grep -qx "version     $version" <<<"$report" || fail "tqbase.exe version reads '$report', not $version"

size=$(du -k "$archive" | cut -f1)
echo "release archive ($arch): PASSED ($name.zip, $size KB; $headers compiled alone)"
