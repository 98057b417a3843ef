#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tqbase dict check over the language files made from real translations (the dictionary
# tests' corpus: Chinese 936, Japanese 932, Russian 1251, German 1252, thousands of texts
# each). Their codes and texts differ between languages, but the files themselves are
# well formed and in their code pages: any finding other than a missing code or differing
# format directives is a false alarm of the check. Exit 77 (skipped) without the corpus.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
corpus=${1:-$root/build/corpus/lang}
if ! ls "$corpus"/*.ini >/dev/null 2>&1; then
    echo "no corpus in $corpus: skipped"
    exit 77
fi
out=$("$root/scripts/tqbase.sh" dict check "$corpus" 2>/dev/null)
rc=$?
if [ $rc -ne 0 ] && [ $rc -ne 1 ]; then
    echo "FAIL: dict check ended with exit code $rc"
    exit 1
fi
# Numbered directives (%2$s) are common in these translations, made for a printf that takes
# them; the framework's Format does not, so format-unsupported is a true finding about
# the texts, like a mismatch, and no alarm about the files.
unexpected=$(grep -vE '^[^:]+\.ini(:[0-9]+)?: (missing-code|format-mismatch|format-unsupported): ' <<<"$out" | grep -v '^dict check: ' || true)
files=$(ls "$corpus"/*.ini | wc -l)
echo "corpus: $files files, $(grep -c 'missing-code' <<<"$out") missing codes, $(grep -c 'format-mismatch' <<<"$out") format mismatches, $(grep -c 'format-unsupported' <<<"$out") numbered directives"
if [ -n "$unexpected" ]; then
    echo "FAIL: findings the corpus should not give:"
    head -20 <<<"$unexpected"
    exit 1
fi
