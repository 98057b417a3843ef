#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# cmake/wine-prefix.sh makes and updates only prefixes of its own: a folder it did not
# make is refused and left as it is; its own half-made prefix is made again; a prefix
# made with older settings is brought up to date without being removed.
set -uo pipefail
. "$(dirname "$0")/check-lib.sh"
make_wine_stubs "$scratch/bin" "$scratch/wine.log"
export PATH="$scratch/bin:$PATH"
prefix_script=$repo/cmake/wine-prefix.sh
current=$(sed -n 's/^settings="\(.*\)"$/\1/p' "$prefix_script")
[ -n "$current" ] || fail "no settings version found in $prefix_script"

run_prefix() { : >"$scratch/wine.log"; "$prefix_script" "$1" >"$scratch/out" 2>&1; }

# Someone's own prefix (or any folder with content) is refused and kept whole.
mkdir -p "$scratch/foreign/drive_c"
echo "user data" >"$scratch/foreign/user.reg"
if run_prefix "$scratch/foreign"; then fail "a foreign folder was accepted"; else pass "a foreign folder is refused"; fi
grep -q "refusing" "$scratch/out" || fail "no clear message for a foreign folder: $(cat "$scratch/out")"
[ "$(cat "$scratch/foreign/user.reg" 2>/dev/null)" = "user data" ] || fail "a file in the foreign folder is gone"
[ -d "$scratch/foreign/drive_c" ] || fail "a folder in the foreign folder is gone"
[ ! -e "$scratch/foreign/.tq-ready" ] && [ ! -e "$scratch/foreign/.tq-creating" ] || fail "the foreign folder was marked"
[ ! -s "$scratch/wine.log" ] || fail "Wine ran on a foreign folder: $(cat "$scratch/wine.log")"

# A file where the prefix should be is refused too.
echo "not a folder" >"$scratch/a-file"
if run_prefix "$scratch/a-file"; then fail "a file was accepted as a prefix"; fi
[ "$(cat "$scratch/a-file")" = "not a folder" ] || fail "the file was changed"

# A new folder and an empty one are made into prefixes and marked ready.
mkdir -p "$scratch/empty"
for p in "$scratch/new" "$scratch/empty"; do
    if run_prefix "$p"; then pass "$(basename "$p") folder made"; else fail "$p not made: $(cat "$scratch/out")"; fi
    [ "$(cat "$p/.tq-ready" 2>/dev/null)" = "$current" ] || fail "$p is not marked ready with '$current'"
    [ ! -e "$p/.tq-creating" ] || fail "$p still carries the creation marker"
    grep -q "wine wineboot" "$scratch/wine.log" || fail "$p was not initialised"
    grep -q "Replacements" "$scratch/wine.log" || fail "the fonts of $p were not set"
done

# A ready prefix is left alone: no Wine command at all.
run_prefix "$scratch/new" || fail "a ready prefix failed"
[ ! -s "$scratch/wine.log" ] || fail "a ready prefix was worked on: $(cat "$scratch/wine.log")"

# Our own half-made prefix (creation cut short) is removed and made again.
mkdir -p "$scratch/half/drive_c"
echo "being made" >"$scratch/half/.tq-creating"
echo "left over" >"$scratch/half/leftover"
if run_prefix "$scratch/half"; then pass "a half-made prefix is made again"; else fail "half-made prefix: $(cat "$scratch/out")"; fi
[ ! -e "$scratch/half/leftover" ] || fail "the half-made prefix was not cleaned"
[ "$(cat "$scratch/half/.tq-ready" 2>/dev/null)" = "$current" ] || fail "the half-made prefix is not ready"

# A prefix made with older settings keeps its content and gets the current settings.
mkdir -p "$scratch/old/drive_c/windows/syswow64"
: >"$scratch/old/.tq-ready"
echo "keep me" >"$scratch/old/drive_c/file"
if run_prefix "$scratch/old"; then pass "an old prefix is updated"; else fail "old prefix: $(cat "$scratch/out")"; fi
[ "$(cat "$scratch/old/drive_c/file" 2>/dev/null)" = "keep me" ] || fail "the old prefix lost a file"
! grep -q "wine wineboot" "$scratch/wine.log" || fail "the old prefix was made anew"
grep -q "Replacements" "$scratch/wine.log" || fail "the old prefix did not get the font settings"
[ "$(cat "$scratch/old/.tq-ready")" = "$current" ] || fail "the old prefix is not marked current"

finish
