#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/tqbase.sh from a Unix shell: exit codes pass through, and a non-ASCII text comes
# back intact as UTF-8, through a pipe and through a terminal (a pseudo-terminal from
# `script`, where tqbase writes to the console).
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tqbase=$root/scripts/tqbase.sh
export LANG=C.UTF-8
key="HKCU\\Software\\TQBaseTest-wrapper-$$"
text='Grüße 中文 ✓'
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
trap '"$tqbase" reg delete-tree "$key" >/dev/null 2>&1' EXIT

out=$("$tqbase" --help); rc=$?
[ $rc -eq 0 ] || fail "--help exit code $rc"
grep -q '^usage: tqbase' <<<"$out" || fail "--help printed no usage"

"$tqbase" frobnicate >/dev/null 2>&1; rc=$?
[ $rc -eq 2 ] || fail "bad command: exit code $rc, expected 2"

"$tqbase" reg get "HKCU\\Software\\TQBaseTest-wrapper-absent-$$" >/dev/null 2>&1; rc=$?
[ $rc -eq 1 ] || fail "missing key: exit code $rc, expected 1"

"$tqbase" reg set "$key" name sz "$text"; rc=$?
[ $rc -eq 0 ] || fail "reg set: exit code $rc"

out=$("$tqbase" reg get "$key" name); rc=$?
[ $rc -eq 0 ] || fail "reg get through a pipe: exit code $rc"
[ "$out" = "sz $text" ] || fail "reg get through a pipe gave '$out'"

# Through a terminal the console adds its own control sequences and CR; the text must be
# in it unchanged.
out=$(script -qec "'$tqbase' reg get '$key' name" /dev/null); rc=$?
[ $rc -eq 0 ] || fail "reg get on a terminal: exit code $rc"
grep -qF "sz $text" <<<"$out" || fail "reg get on a terminal gave '$(printf %q "$out")'"

script -qec "'$tqbase' frobnicate" /dev/null >/dev/null; rc=$?
[ $rc -eq 2 ] || fail "bad command on a terminal: exit code $rc, expected 2"

# A Chinese language file (code page 936) read under the Chinese locale, which the wrapper
# passes to Wine.
out=$(TQ_LOCALE=zh_CN.UTF-8 "$tqbase" dict translate "$root/tests/cli/fixtures/lang" IDS_WELCOME 2052); rc=$?
[ $rc -eq 0 ] || fail "dict translate under zh_CN: exit code $rc"
[ "$out" = $'欢迎\n使用本程序' ] || fail "dict translate under zh_CN gave '$out'"

[ $failures -eq 0 ] && echo "wrapper: all checks passed"
exit $((failures > 0))
