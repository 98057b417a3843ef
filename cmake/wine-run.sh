#!/usr/bin/env bash
# Runs a 32-bit Windows program of ours under Wine, as a real WOW64 process in a private
# 64-bit prefix. CMake uses it as the cross-compiling emulator, so CTest runs every test
# through it.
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

# Only now, for the run itself: the mingw runtime DLLs (with them on WINEPATH during
# wineboot the prefix comes out broken).
export WINEPATH='Z:\usr\lib\gcc\i686-w64-mingw32\12-posix;Z:\usr\i686-w64-mingw32\lib'

# The locale is set for Wine only (env), not for this shell, which may lack it.
locale_env=()
if [ -n "${TQ_LOCALE:-}" ]; then
    locale_env=(LANG="$TQ_LOCALE" LC_ALL="$TQ_LOCALE")
fi

if [ -z "${DISPLAY:-}" ]; then
    exec env "${locale_env[@]}" xvfb-run -a -s "-screen 0 1280x1024x24" wine "$program" "$@"
fi
exec env "${locale_env[@]}" wine "$program" "$@"
