#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs every benchmark under Wine, and prints one table per build: first the
# 64-bit build (when the checkout has its preset; it runs natively here, so it is the
# headline), then the 32-bit build (whose code may run under the user-mode emulator: its
# absolute figures are slower, its ratios hold).
#
#   bash scripts/bench.sh [tqbench options]
#
# Options go to every run, e.g. --only EnumFiles (one benchmark, to look at it closely) or
# --reps 3 (fewer runs per side). The language files for the dictionary benchmarks are
# generated once into build/bench-corpus (about 17 MB, not committed), with the folder of
# 50,000 files that the listing benchmark reads. Each table is also
# kept in <build folder>/bench-results.md.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/setup.sh

# The real-translation corpus scaled up: four languages, each file in its own code page,
# all read under the Chinese locale (code page 936), as a host on such a system reads a
# folder of languages.
corpus=$root/build/bench-corpus
generators=(tools/benchcorpus/make_bench_corpus.py tools/corpus/make_language_corpus.py)
stale=0
[ -f "$corpus/.done" ] || stale=1
for g in "${generators[@]}"; do [ "$g" -nt "$corpus/.done" ] && stale=1; done
if [ "$stale" = 1 ]; then
    rm -rf "$corpus"
    python3 "${generators[0]}" "$corpus/full" --codes 50000
    python3 "${generators[0]}" "$corpus/small" --codes 5000
    # The folder the listing benchmark reads: 50,000 empty files, made on the Unix side
    # in a moment (Wine takes minutes for as many).
    python3 -c 'import os, sys
os.makedirs(sys.argv[1])
for i in range(50000):
    open(os.path.join(sys.argv[1], "listed file %d.txt" % i), "w").close()' "$corpus/listing"
    touch "$corpus/.done"
fi
# Scratch folders that an interrupted run left in a prefix's temporary folder.
for entry in build build64; do
    rm -rf "$root/$entry"/wineprefix/drive_c/users/*/Temp/TQBaseBench-* 2>/dev/null || true
done
to_wine() { printf 'Z:%s' "${1//\//\\}"; }

builds=()
if cmake --list-presets 2>/dev/null | grep -q '"mingw64"'; then
    builds+=("mingw64:build64")
fi
builds+=("mingw32:build")

status=0
for entry in "${builds[@]}"; do
    preset=${entry%%:*}
    folder=$root/${entry#*:}
    echo "== building tqbench ($preset)" >&2
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --target tqbench
    echo "== running tqbench ($preset)" >&2
    run_status=0
    TQ_LOCALE=zh_CN.UTF-8 scripts/with-display.sh bash -c \
        'scripts/wine-session.sh start "$0" && cmake/wine-run.sh "$0/bin/tqbench.exe" "${@}"; rc=$?; scripts/wine-session.sh stop "$0"; exit $rc' \
        "$folder" --corpus "$(to_wine "$corpus/full")" --small-corpus "$(to_wine "$corpus/small")" \
        --listing "$(to_wine "$corpus/listing")" "$@" \
        > "$folder/bench-results.md" || run_status=$?
    [ "$run_status" = 0 ] || status=$run_status
done

for entry in "${builds[@]}"; do
    echo
    echo "## ${entry%%:*}"
    cat "$root/${entry#*:}/bench-results.md"
done
exit $status
