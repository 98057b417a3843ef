#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs everything the build and the tests need on a Debian 12 machine, as root.
# Safe to run again: every step checks first and does nothing when it is already done.
set -euo pipefail

log() { printf '[setup] %s\n' "$*"; }

need_packages=(wine wine32:i386 wine64 g++-mingw-w64-i686 xvfb xauth cmake make googletest
               fonts-wqy-microhei fonts-dejavu-core x11-apps imagemagick python3)
# An independent reader of version resources, for the version-text comparison test.
need_packages+=(python3-pefile)
# The command-line host writes its --json output with this header-only JSON library.
need_packages+=(nlohmann-json3-dev)
# The fuzz targets build natively with clang's libFuzzer and sanitizers.
need_packages+=(clang-14 libclang-rt-14-dev)
# The API reference (the docs target) is generated with Doxygen.
need_packages+=(doxygen)
# The PO files of dict export-po are checked with gettext's msgfmt and msgmerge.
need_packages+=(gettext)
# ... and with the translate toolkit's pofilter (the checks a translator's tools run).
need_packages+=(translate-toolkit)

apt_updated=0
apt_update_once() {
    if [ "$apt_updated" = 0 ]; then
        log "apt-get update"
        apt-get update -qq
        apt_updated=1
    fi
}

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    log "adding the i386 architecture"
    dpkg --add-architecture i386
    apt_updated=0
fi

# A window manager on the tests' display (scripts/with-display.sh), and xprop, which its
# check asks whether one runs.
need_packages+=(openbox x11-utils)
# The 64-bit build's compiler.
need_packages+=(g++-mingw-w64-x86-64)
missing=()
for p in "${need_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
    apt_update_once
    log "installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Some virtual machines run a kernel that refuses 32-bit x86 programs ("Exec format
# error"). Wine's 32-bit loader is such a program, so there we run it through the
# user-mode emulator, registered for i386 binaries with binfmt_misc. The emulator from
# bookworm-backports (10.x) is required: the 7.2 one ignores MAP_FIXED_NOREPLACE, which
# makes every 32-bit Wine start take about a minute.
if ! /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
    log "this kernel does not run 32-bit programs natively: using the user-mode emulator"
    sources=/etc/apt/sources.list.d/debian.sources
    if ! grep -qs 'bookworm-backports' "$sources" /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null; then
        if [ -f "$sources" ]; then
            sed -i '0,/^Suites: bookworm bookworm-updates/s//& bookworm-backports/' "$sources"
        else
            uri=$(awk '/^deb / && $3 == "bookworm" {print $2; exit}' /etc/apt/sources.list)
            echo "deb $uri bookworm-backports main" > /etc/apt/sources.list.d/backports.list
        fi
        apt_updated=0
    fi
    version=$(dpkg-query -W -f='${Version}' qemu-user-static 2>/dev/null || true)
    case "$version" in
        1:1[0-9]*|1:[89]*) ;;
        *)
            apt_update_once
            log "installing qemu-user-static from bookworm-backports"
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -t bookworm-backports qemu-user-static >/dev/null
            ;;
    esac
    binfmt=/proc/sys/fs/binfmt_misc
    [ -e "$binfmt/register" ] || mount -t binfmt_misc binfmt_misc "$binfmt"
    # 'F' opens the interpreter once at registration: re-register after an upgrade.
    [ -e "$binfmt/qemu-i386" ] && echo -1 > "$binfmt/qemu-i386"
    printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' \
        > "$binfmt/register"
    /lib/ld-linux.so.2 --version >/dev/null 2>&1 || { log "32-bit programs still do not run"; exit 1; }
fi
# The dictionary's real-translation corpus (tools/corpus) reads the message catalogues of
# packages every Debian system has. Minimal images may leave translations out
# (a dpkg path-exclude): reinstall those packages with their catalogues.
corpus_packages=(apt bash coreutils diffutils dpkg findutils grep)
corpus_missing=0
for lang in zh_CN ja ru de; do
    for p in "${corpus_packages[@]}"; do
        [ -f "/usr/share/locale/$lang/LC_MESSAGES/$p.mo" ] || corpus_missing=1
    done
done
if [ "$corpus_missing" = 1 ]; then
    apt_update_once
    log "reinstalling ${corpus_packages[*]} with their translations"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall \
        -o DPkg::Options::=--path-include='/usr/share/locale/*' "${corpus_packages[@]}" >/dev/null
fi
log "ready"
