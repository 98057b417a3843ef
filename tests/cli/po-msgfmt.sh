#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The PO files that tqbase dict export-po writes from the real-translation corpus, checked by
# gettext's own tools: msgfmt -c --check-format accepts each (and the template), and msgmerge
# with the template keeps every translation. Exit 77 (skipped) without the corpus or gettext.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
corpus=${1:-$root/build/corpus/lang}
if ! ls "$corpus"/*.ini >/dev/null 2>&1; then
    echo "no corpus in $corpus: skipped"
    exit 77
fi
for tool in msgfmt msgmerge; do
    if ! command -v $tool >/dev/null; then
        echo "$tool is missing (Debian package gettext; scripts/setup.sh installs it): skipped"
        exit 77
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
"$root/scripts/tqbase.sh" dict export-po "$corpus" 1031 "$work/template.pot" >/dev/null || failed=1
for pair in chinese:2052 japanese:1041 russian:1049 german:1031; do
    name=${pair%%:*}
    id=${pair##*:}
    po=$work/$name.po
    if ! "$root/scripts/tqbase.sh" dict export-po "$corpus" 1031 "$id" "$po" >/dev/null; then
        echo "FAIL: export-po to $name"
        failed=1
        continue
    fi
    if ! msgfmt -c --check-format -o /dev/null "$po" 2>"$work/msgfmt.err"; then
        echo "FAIL: msgfmt rejects the $name PO file:"
        head -20 "$work/msgfmt.err"
        failed=1
    fi
    translated=$(msgfmt --statistics -o /dev/null "$po" 2>&1 | grep -oE '^[0-9]+ translated' | grep -oE '[0-9]+')
    msgmerge -q -o "$work/merged.po" "$po" "$work/template.pot" || failed=1
    merged=$(msgfmt --statistics -o /dev/null "$work/merged.po" 2>&1 | grep -oE '^[0-9]+ translated' | grep -oE '[0-9]+')
    echo "$name: msgfmt passes; $translated translated, $merged after msgmerge with the template"
    if [ -z "$translated" ] || [ "$translated" != "$merged" ]; then
        echo "FAIL: msgmerge lost translations of $name"
        failed=1
    fi
done
if ! msgfmt -c --check-format -o /dev/null "$work/template.pot" 2>"$work/msgfmt.err"; then
    echo "FAIL: msgfmt rejects the template:"
    head -20 "$work/msgfmt.err"
    failed=1
fi
exit $failed
