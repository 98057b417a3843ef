#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A picture of one page of the generated API reference, taken with headless Chromium (from
# Debian's archive, installed when missing), for a look at the pages without a browser.
#
#   tools/docs/reference-screenshot.sh [build folder] [page] [picture]
#
# Defaults: build/, the page of the disk-space header, docs/reference-disk-space.png.
# Build the reference first: cmake --build build --target docs.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$here/build}")
page=${2:-DiskSpace_8h.html}
picture=$(realpath -m "${3:-$here/docs/reference-disk-space.png}")
html=$build/docs/html/$page
[ -f "$html" ] || { echo "no $html: build the docs target first" >&2; exit 1; }
if ! command -v chromium >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends chromium >/dev/null
fi
# No sandbox: the script runs as root on a build machine, on a page it made itself.
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=1280,1000 \
    --virtual-time-budget=5000 \
    --screenshot="$picture" "file://$html" 2>/dev/null
[ -s "$picture" ] || { echo "no picture made" >&2; exit 1; }
echo "$picture"
