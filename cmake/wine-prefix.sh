#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Creates a 64-bit Wine prefix once (about 15 s) and keeps its settings current, under a
# lock so that parallel test runs wait for the first one instead of racing it.
#
#   wine-prefix.sh PREFIX
#
# A folder is ours only when it carries one of our markers:
#   .tq-creating  written before the prefix is made; a prefix whose making was cut short
#                 still has it, and is removed and made again
#   .tq-ready     the prefix is complete; it names the version of the settings below, so
#                 a prefix made with older settings gets the current ones (nothing removed)
# A folder that exists, is not empty and has neither marker (a prefix of someone's own,
# named with TQ_WINEPREFIX, or any other folder) is refused and left exactly as it is.
set -euo pipefail
prefix=${1:?usage: wine-prefix.sh PREFIX}
prefix=$(realpath -m -- "$prefix")   # Wine wants an absolute path
settings="settings 2"
ready=$prefix/.tq-ready
creating=$prefix/.tq-creating

is_current() { [ -f "$ready" ] && [ "$(cat "$ready")" = "$settings" ]; }

is_current && exit 0
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
is_current && exit 0

if [ ! -f "$ready" ]; then
    if [ -f "$creating" ]; then
        rm -rf -- "$prefix"
    elif [ -e "$prefix" ] && { [ ! -d "$prefix" ] || [ -n "$(ls -A -- "$prefix")" ]; }; then
        echo "wine-prefix: $prefix exists and was not made by this project's scripts;" \
             "refusing to use or remove it (name a new or empty folder)" >&2
        exit 1
    fi
    mkdir -p "$prefix"
    echo "being made by $0" > "$creating"
    WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
        wine wineboot -i >/dev/null 2>&1 || true
    WINEPREFIX=$prefix wineserver -w || true
    [ -d "$prefix/drive_c/windows/syswow64" ] || { echo "wine-prefix: prefix at $prefix is incomplete" >&2; exit 1; }
fi

# Chinese text in dialogs under every locale, in the dialog font, Latin text staying in
# that font's own face.
#
# Wine looks the font links of a font up under the family of the face it picked, and on
# every change of code page (each run under another locale) it rewrites the links of
# Tahoma, Microsoft Sans Serif and Lucida Sans Unicode and the substitute of MS Shell Dlg
# (Tahoma, or SimSun under a Chinese locale). Links written for those names are lost
# there, and links for MS Shell Dlg are never read (it has a substitute). What lasts:
# - SimSun, which Wine's own link lists name for every code page, becomes another name of
#   the system's CJK font (a family replacement; Wine never rewrites them). Wine then
#   links Tahoma and the others to it, and MS Shell Dlg under a Chinese locale is that font.
# - Where Wine's own Tahoma is not installed, Tahoma becomes another name of DejaVu Sans
#   (Wine skips the replacement when Tahoma exists), and DejaVu Sans, the face then
#   picked, gets a link of its own to the CJK font.
wine_reg() {
    WINEPREFIX=$prefix WINEDEBUG=-all wine reg "$@" >/dev/null 2>&1 ||
        { echo "wine-prefix: could not set the fonts of $prefix (wine reg $*)" >&2; exit 1; }
}
cjk_family="WenQuanYi Micro Hei"
cjk_file=$(fc-list -f '%{file}\n' ":family=$cjk_family" 2>/dev/null | head -n1)
if [ -z "$cjk_file" ]; then
    echo "wine-prefix: the font \"$cjk_family\" is missing (scripts/setup.sh installs it):" \
         "Chinese text will show as empty boxes" >&2
fi
replacements='HKCU\Software\Wine\Fonts\Replacements'
wine_reg add "$replacements" /v SimSun /t REG_SZ /d "$cjk_family" /f
wine_reg add "$replacements" /v Tahoma /t REG_SZ /d "DejaVu Sans" /f
for view in 32 64; do
    wine_reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v "DejaVu Sans" /t REG_MULTI_SZ /d "$(basename "${cjk_file:-wqy-microhei.ttc}"),$cjk_family" /f /reg:$view
done
echo "$settings" > "$ready"
rm -f -- "$creating"
