#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program of ours under Wine in a private 64-bit prefix: a 32-bit program as
# a real WOW64 process, a 64-bit one natively. CMake uses it as the cross-compiling
# emulator, so CTest runs every test through it.
#
#   wine-run.sh program.exe [args...]
#
# The run ends when the program ends, with its status and all of its output, whatever the
# program left running (see "A reader of a pipe" below).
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

command=(env "${locale_env[@]}")
if [ "${TQ_DISPLAY:-}" = none ]; then
    command+=(-u DISPLAY "$loader")
elif [ -z "${DISPLAY:-}" ]; then
    command+=(xvfb-run -a -s "-screen 0 1280x1024x24" "$loader")
else
    command+=("$loader")
fi
command+=("$program" "$@")

# A reader of a pipe (CTest reading a test's output, a shell's $(...)) waits until every
# holder of the pipe's write end has closed it. Whatever the program starts inherits its
# outputs: Wine's background processes (the wineserver, the desktop process when it starts
# again, the services) and any helper of a test, and these may outlive the program by
# minutes. So when an output is a pipe or a socket, the program writes to files of ours
# instead; they are copied out as they grow and to their end once the program has ended,
# and the run ends then, with the program's status, whatever still holds the files.
# A terminal or a file is given to the program as it is (a console program sees its
# terminal; nobody waits for a file to close).
is_pipe() { [ -p "/dev/fd/$1" ] || [ -S "/dev/fd/$1" ]; }
if ! is_pipe 1 && ! is_pipe 2; then
    exec "${command[@]}"
fi

spool=$(mktemp -d "${TMPDIR:-/tmp}/tq-wine-run.XXXXXX")
trap 'rm -rf -- "$spool"' EXIT
: >"$spool/out"
: >"$spool/err"
"${command[@]}" >"$spool/out" 2>"$spool/err" &
pid=$!
# tail --pid reads each file to its end once the program is gone, then exits.
tail -q -c +1 -s 0.2 -f --pid="$pid" "$spool/out" &
copy_out=$!
tail -q -c +1 -s 0.2 -f --pid="$pid" "$spool/err" >&2 &
copy_err=$!
# A signal for this script goes on to the program; the run still ends with the program.
for signal in INT TERM HUP; do
    trap "kill -s $signal $pid 2>/dev/null || true" "$signal"
done
while :; do
    status=0
    wait "$pid" || status=$?
    # A trapped signal ends the wait early, with the program still running.
    kill -0 "$pid" 2>/dev/null || break
done
wait "$copy_out" "$copy_err" || true
exit "$status"
