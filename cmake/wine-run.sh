#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program of ours under Wine in a private 64-bit prefix: a 32-bit program as
# a real WOW64 process, a 64-bit one natively. CMake uses it as the cross-compiling
# emulator, so CTest runs every test through it.
#
#   wine-run.sh program.exe [args...]
#
# Environment it honours:
#   TQ_WINEPREFIX  the prefix to use (default: <build>/wineprefix, found from the program);
#                  a new or empty folder, or one these scripts made: any other folder is
#                  refused and left as it is (see wine-prefix.sh)
#   TQ_LOCALE      run under this locale (en_US.UTF-8, ru_RU.UTF-8, zh_CN.UTF-8, ...), which
#                  selects Wine's ANSI and OEM code pages for the process
#   DISPLAY        an X display; without one, the program runs inside its own Xvfb
#   TQ_DISPLAY     "none": run without any X display (console programs; a window that the
#                  program tries to open then fails at once instead of waiting unseen)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$1; shift

prog_dir=$(cd "$(dirname "$program")" && pwd)
if [ -z "${TQ_WINEPREFIX:-}" ]; then
    # The build tree is the nearest parent of the program that holds CMakeCache.txt.
    d=$prog_dir
    while [ "$d" != / ] && [ ! -f "$d/CMakeCache.txt" ]; do d=$(dirname "$d"); done
    [ -f "$d/CMakeCache.txt" ] || d=$prog_dir
    TQ_WINEPREFIX=$d/wineprefix
fi
export WINEPREFIX=$TQ_WINEPREFIX
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
unset WINEPATH

"$here/wine-prefix.sh" "$WINEPREFIX"

# The program's architecture, from its PE header (the machine field after the "PE\0\0"
# signature that e_lfanew, at offset 0x3c, points to).
pe_offset=$(od -An -t u4 -j 60 -N 4 "$program" | tr -d ' ')
machine=$(od -An -t x2 -j $((pe_offset + 4)) -N 2 "$program" | tr -d ' ')
case "$machine" in
    8664) triplet=x86_64-w64-mingw32; loader=/usr/lib/wine/wine64 ;;
    014c) triplet=i686-w64-mingw32;   loader=wine ;;
    *) echo "wine-run: $program is not an x86 or x64 Windows program (machine '$machine')" >&2; exit 2 ;;
esac
# The 64-bit loader is started directly: the wine wrapper would start the 32-bit loader
# first, which on some machines runs emulated and only then hands over.
[ -x "$loader" ] || loader=wine

# Only now, for the run itself: the mingw runtime DLLs of the program's architecture (with
# them on WINEPATH during wineboot the prefix comes out broken).
export WINEPATH="Z:\\usr\\lib\\gcc\\$triplet\\12-posix;Z:\\usr\\$triplet\\lib"

# The locale is set for Wine only (env), not for this shell, which may lack it.
locale_env=()
if [ -n "${TQ_LOCALE:-}" ]; then
    locale_env=(LANG="$TQ_LOCALE" LC_ALL="$TQ_LOCALE")
fi

if [ "${TQ_DISPLAY:-}" = none ]; then
    exec env -u DISPLAY "${locale_env[@]}" "$loader" "$program" "$@"
fi
if [ -z "${DISPLAY:-}" ]; then
    exec env "${locale_env[@]}" xvfb-run -a -s "-screen 0 1280x1024x24" "$loader" "$program" "$@"
fi
exec env "${locale_env[@]}" "$loader" "$program" "$@"
