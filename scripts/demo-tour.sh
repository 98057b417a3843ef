#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The sample host's guided tour: the tour driver (tqdemotour.exe, tests/tour/) starts the
# sample host and takes it through every page in English and in Chinese and one message box,
# pictured into a folder (default build/tour/) as PNG files, one line per step. Exits 0
# only when every step worked and every picture exists and is not blank.
#
#   scripts/demo-tour.sh [picture folder] [build folder]
#
# Language files are read in the system's ANSI code page, and the Chinese one is written in
# code page 936: the host (and the driver, which reads the same files to know the texts the
# host must show) runs under the zh_CN.UTF-8 locale (TQ_LOCALE), whose ANSI code page is 936
# and which also reads the English file (plain ASCII) correctly. The shell's own locale does
# not matter.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$here/build/tour}")
build=$(realpath -m "${2:-$here/build}")
pictures=(registry-english files-english services-english
          registry-chinese files-chinese services-chinese message-box)

mkdir -p "$out"
# Only the tour's own pictures go, whatever folder was named.
for name in "${pictures[@]}"; do rm -f "$out/$name.bmp" "$out/$name.png"; done
rm -f "$out"/unexpected-*.bmp
export TQ_LOCALE=${TQ_LOCALE:-zh_CN.UTF-8}
winfolder="Z:${out//\//\\}"

# The host runs from a program folder on the Wine prefix's own drive C, as a user's copy
# would (C:\Program Files\TQBase Sample\), so the pictures show that folder and not where
# this checkout lies. The driver runs from the build folder, in the same prefix.
prefix=$build/wineprefix
"$here/cmake/wine-prefix.sh" "$prefix"
app="$prefix/drive_c/Program Files/TQBase Sample"
rm -rf "$app"
mkdir -p "$app"
cp "$build"/bin/{tqdemo.exe,TQBase.dll,tqafx.dll,libstdc++-6.dll,libwinpthread-1.dll} "$build"/bin/libgcc_s_*.dll "$app/"
cp -r "$build/bin/Language" "$app/"
host='C:\Program Files\TQBase Sample\tqdemo.exe'
status=0
if [ -n "${DISPLAY:-}" ]; then
    # A display (and Wine session) of a test run or of the user: leave both as they are.
    timeout 600 "$here/cmake/wine-run.sh" "$build/bin/tqdemotour.exe" "$host" "$winfolder" || status=$?
else
    # Our own display, and a Wine session that ends before it does.
    timeout 600 "$here/scripts/with-display.sh" "$here/scripts/wine-session.sh" run --build "$build" \
        "$here/cmake/wine-run.sh" "$build/bin/tqdemotour.exe" "$host" "$winfolder" || status=$?
fi
[ $status -eq 0 ] || echo "tour: the tour driver ended with $status" >&2

for name in "${pictures[@]}"; do
    bmp=$out/$name.bmp png=$out/$name.png
    if [ ! -s "$bmp" ] || ! /usr/bin/convert "$bmp" "$png" 2>/dev/null; then
        echo "tour: $name.png missing" >&2
        status=1
        continue
    fi
    rm -f "$bmp"
    # Not blank: the picture has contrast and more than a handful of colours.
    read -r spread colours < <(/usr/bin/convert "$png" -format '%[fx:standard_deviation] %k\n' info:)
    if awk -v s="$spread" -v c="$colours" 'BEGIN { exit !(s < 0.02 || c < 8) }'; then
        echo "tour: $name.png is blank (spread $spread, $colours colours)" >&2
        status=1
    else
        echo "tour: $out/$name.png ($(/usr/bin/identify -format '%wx%h' "$png"), $colours colours)"
    fi
done
exit $status
