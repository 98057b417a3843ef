#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The PO files that tqbase dict export-po writes from the real-translation corpus, checked by
# gettext's own tools: msgfmt -c --check-format accepts each (and the template), and msgmerge
# with the template keeps every translation. Then the translate toolkit's pofilter reads
# them: it runs its checks over every exported language and writes its report (a PO file of
# the failing entries, each marked "(pofilter) <check>"), and on a small folder whose German
# text takes other printf arguments than its English source, its printf check names exactly
# that entry by its code. Exit 77 (skipped) without the corpus or gettext; without pofilter
# the gettext part runs and the test is then reported as skipped, saying so.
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

if ! command -v pofilter >/dev/null; then
    echo "pofilter is missing (Debian package translate-toolkit; scripts/setup.sh installs it): its part skipped"
    [ $failed = 0 ] && exit 77
    exit $failed
fi
for name in chinese japanese russian german; do
    po=$work/$name.po
    [ -f "$po" ] || continue
    report=$work/$name.pofilter.po
    if ! pofilter --progress=none -i "$po" -o "$report" 2>"$work/pofilter.err"; then
        echo "FAIL: pofilter fails on the $name PO file:"
        head -20 "$work/pofilter.err"
        failed=1
        continue
    fi
    # The report is itself a PO file: gettext reads it, and each entry in it names its checks.
    entries=$(grep -c '^msgctxt ' "$report" || true)
    marked=$(grep -c '^# (pofilter) ' "$report" || true)
    if [ ! -s "$report" ] || ! msgfmt -o /dev/null "$report" 2>/dev/null || [ "${entries:-0}" -eq 0 ] ||
        [ "${marked:-0}" -lt "$entries" ]; then
        echo "FAIL: pofilter wrote no readable report for $name ($entries entries, $marked marks)"
        failed=1
        continue
    fi
    echo "$name: pofilter reports $entries of the exported entries ($marked check failures)"
done

# A folder with one printf mismatch: pofilter's printf check finds that entry and no other.
lang=$work/printf-lang
mkdir -p "$lang"
printf '[DICTIONARY_MAINID]\r\nMAINID=1033\r\n[IDS_FILES]\r\n1=%%d files\r\n[IDS_NAME]\r\n1=Name: %%s\r\n' >"$lang/en.ini"
printf '[DICTIONARY_MAINID]\r\nMAINID=1031\r\n[IDS_FILES]\r\n1=%%s Dateien\r\n[IDS_NAME]\r\n1=Name: %%s\r\n' >"$lang/de.ini"
if "$root/scripts/tqbase.sh" dict export-po "$lang" 1033 1031 "$work/printf.po" >/dev/null &&
    pofilter --progress=none -t printf -i "$work/printf.po" -o "$work/printf.report.po" 2>"$work/pofilter.err"; then
    flagged=$(grep '^msgctxt ' "$work/printf.report.po" | tr '\n' ' ')
    if [ "$flagged" != 'msgctxt "IDS_FILES" ' ] || ! grep -q '^# (pofilter) printf' "$work/printf.report.po"; then
        echo "FAIL: pofilter's printf check flagged [$flagged], not IDS_FILES alone"
        failed=1
    else
        echo "printf check: pofilter flags IDS_FILES alone"
    fi
else
    echo "FAIL: export-po or pofilter failed on the printf folder:"
    head -20 "$work/pofilter.err"
    failed=1
fi
exit $failed
