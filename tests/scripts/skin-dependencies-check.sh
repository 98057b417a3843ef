#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A change to any bitmap that the message box's resource script names rebuilds the
# resource (and so the DLL). Asked of the build's own makefiles with make's "what if"
# (-W, as though the file had changed, -n, nothing done): no file is touched.
#
#   skin-dependencies-check.sh BUILD_FOLDER
set -uo pipefail
. "$(dirname "$0")/check-lib.sh"
build=${1:?usage: skin-dependencies-check.sh BUILD_FOLDER}
rc_file=$repo/tqbase/ui/res/MessageBox.rc
makefile=tqbase/CMakeFiles/TQBase.dir/build.make
target=tqbase/CMakeFiles/TQBase.dir/ui/res/MessageBox.rc.res
[ -f "$build/$makefile" ] || { echo "no makefile $build/$makefile (configure with the mingw32 preset)" >&2; exit 1; }

bitmaps=$(sed -n 's/^[0-9]\+[[:space:]]\+BITMAP[[:space:]]\+"\([^"]*\)".*/\1/p' "$rc_file")
[ "$(echo "$bitmaps" | grep -c .)" = 8 ] || fail "expected 8 bitmaps in $rc_file, found: $bitmaps"
for bitmap in $bitmaps; do
    path=$repo/tqbase/ui/res/$bitmap
    [ -f "$path" ] || { fail "$bitmap is missing"; continue; }
    if make -s -C "$build" -f "$makefile" -n -W "$path" "$target" 2>/dev/null | grep -q windres; then
        pass "$bitmap rebuilds the resource"
    else
        fail "a change to $bitmap does not rebuild the resource"
    fi
done
finish
