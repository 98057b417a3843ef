# SPDX-License-Identifier: MIT
# Shared by the checks of the build and test scripts: a scratch folder removed on exit,
# failure reporting, and stand-ins for Wine's commands that only log what they are asked.
#
# The checks run natively under CTest. They never touch the build's own prefix or a
# running Wine session: Wine's commands are replaced by the stand-ins, and every folder
# they use lies inside the scratch folder.

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tq-script-check.XXXXXX")
case "$scratch" in
    /tmp/tq-script-check.* | "${TMPDIR:-/tmp}"/tq-script-check.*) ;;
    *) echo "unexpected scratch folder '$scratch'" >&2; exit 1 ;;
esac
trap 'rm -rf -- "$scratch"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
finish() {
    if [ "$failures" -gt 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
}

# make_wine_stubs DIR LOG: puts `wine` and `wineserver` into DIR. Each appends one line
# "WINEPREFIX command args" to LOG; `wine wineboot` makes the folders a finished prefix has.
# While the file DIR/server-running exists, `wineserver -p` fails as the real one does
# when a server is still running, and `wineserver -w` ends that server (removes the file).
make_wine_stubs() {
    local dir=$1 log=$2
    mkdir -p "$dir"
    cat >"$dir/wine" <<STUB
#!/usr/bin/env bash
echo "\${WINEPREFIX:-} wine \$*" >>"$log"
if [ "\${1:-}" = wineboot ]; then mkdir -p "\$WINEPREFIX/drive_c/windows/syswow64"; fi
exit 0
STUB
    cat >"$dir/wineserver" <<STUB
#!/usr/bin/env bash
echo "\${WINEPREFIX:-} wineserver \$*" >>"$log"
case "\${1:-}" in
    -p*) [ ! -e "$dir/server-running" ] || exit 2 ;;
    -w) rm -f "$dir/server-running" ;;
esac
exit 0
STUB
    chmod +x "$dir/wine" "$dir/wineserver"
    : >"$log"
}
