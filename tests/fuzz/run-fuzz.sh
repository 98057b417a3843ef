#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds a libFuzzer target natively (clang-14, AddressSanitizer and UndefinedBehavior-
# Sanitizer, outside the mingw cross toolchain), replays the kept regression inputs, then
# fuzzes for a while from the seed corpus.
#
#   tests/fuzz/run-fuzz.sh TARGET WORK_DIR SECONDS [EXTRA_CORPUS_DIR...]
#
# TARGET is language_file (the dictionary's language-file reader) or dict_check (the
# command-line host's language-folder check; the language-file seeds serve it too). WORK_DIR keeps the
# binary and the corpus that the runs grow (a later run starts from it). Findings land in
# WORK_DIR/findings; keep each one, after the fix, in tests/fuzz/regressions/TARGET/.
#
# The hour-long run:
#   tests/fuzz/run-fuzz.sh language_file build/fuzz 3600 build/corpus/lang
set -euo pipefail

target=$1
work=$2
seconds=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

cxx=$(command -v clang++-14 || true)
if [ -z "$cxx" ]; then
    echo "clang++-14 is missing (scripts/setup.sh installs clang-14 and libclang-rt-14-dev)" >&2
    exit 1
fi

case "$target" in
language_file)
    sources=("$here/LanguageFileFuzzer.cpp" "$root/tqbase/dictionary/LanguageFileParser.cpp")
    includes=(-I "$root/tqbase/dictionary")
    ;;
dict_check)
    sources=("$here/DictCheckFuzzer.cpp" "$root/cli/dictcheck/LanguageFileCheck.cpp"
             "$root/cli/dictcheck/FormatSpecifiers.cpp" "$root/tqbase/dictionary/LanguageFileParser.cpp")
    includes=(-I "$root/cli/dictcheck" -I "$root/tqbase/dictionary")
    ;;
*)
    echo "unknown fuzz target: $target" >&2
    exit 2
    ;;
esac

mkdir -p "$work/$target/corpus" "$work/$target/findings"
binary="$work/$target/${target}_fuzzer"
"$cxx" -std=c++17 -g -O1 -Wall -Wextra -Werror \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    "${includes[@]}" "${sources[@]}" -o "$binary"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Every input that once found a fault runs first, once each.
regressions=("$here/regressions/$target"/*)
if [ -e "${regressions[0]}" ]; then
    "$binary" -runs=1 "${regressions[@]}" >"$work/$target/regressions.log" 2>&1 ||
        { cat "$work/$target/regressions.log" >&2; exit 1; }
    echo "replayed ${#regressions[@]} regression inputs"
fi

corpora=("$work/$target/corpus")
[ -d "$here/seeds/$target" ] && corpora+=("$here/seeds/$target")
[ "$target" = language_file ] || corpora+=("$here/seeds/language_file")
for extra in "$@"; do
    [ -d "$extra" ] && corpora+=("$extra")
done
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$work/$target/findings/" "${corpora[@]}" \
    >"$work/$target/fuzz.log" 2>&1 || { tail -60 "$work/$target/fuzz.log" >&2; exit 1; }
grep -E '^stat::number_of_executed_units|^stat::new_units_added|^#[0-9]+ +DONE' "$work/$target/fuzz.log" || true
