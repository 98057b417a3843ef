#!/usr/bin/env bash
# Creates a 64-bit Wine prefix once (about 15 s), under a lock so that parallel test runs
# wait for the first one instead of racing it.
set -euo pipefail
prefix=$1
[ -f "$prefix/.tq-ready" ] && exit 0
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
[ -f "$prefix/.tq-ready" ] && exit 0
rm -rf "$prefix"
WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    wine wineboot -i >/dev/null 2>&1 || true
WINEPREFIX=$prefix wineserver -w || true
[ -d "$prefix/drive_c/windows/syswow64" ] || { echo "wine-prefix: prefix at $prefix is incomplete" >&2; exit 1; }
# Chinese text in dialogs: link the dialog fonts to a CJK font of the system (fontconfig
# gives Wine the system's fonts), so that ideographs show instead of empty boxes.
cjk_font="wqy-microhei.ttc,WenQuanYi Micro Hei"
for font in Tahoma "Microsoft Sans Serif" "MS Shell Dlg" "MS Shell Dlg 2"; do
    for view in 32 64; do
        WINEPREFIX=$prefix WINEDEBUG=-all wine reg add \
            'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
            /v "$font" /t REG_MULTI_SZ /d "$cjk_font" /f /reg:$view >/dev/null 2>&1 || true
    done
done
WINEPREFIX=$prefix wineserver -w || true
touch "$prefix/.tq-ready"
