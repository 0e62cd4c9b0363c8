#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UBSan, then runs
# each for a bounded time from its seeds. Any crash, leak, undefined
# behaviour, broken invariant or hang fails the script.
#   fuzz/run.sh              about a minute in all
#   FUZZ_SECONDS=600 fuzz/run.sh   longer (split between the targets)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/fuzz-clang
seconds=${FUZZ_SECONDS:-60}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja \
  -DINICHECK_FUZZ=ON -DINICHECK_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  >/dev/null
cmake --build "$build" --target CheckFuzzer LspFuzzer ParseIntegerFuzzer -j "$(nproc)"

# Seeds: every example and test INI file; the corpus grows in the build tree.
seeds="$build/seeds/check"
rm -rf "$seeds"
mkdir -p "$seeds" "$build/corpus/check" "$build/corpus/lsp" \
  "$build/corpus/parse-integer" "$build/artifacts"
while IFS= read -r -d '' file; do
  cp "$file" "$seeds/${file//\//_}" # the path as the name: no clashes
done < <(find examples tests/data -type f -iname '*.ini' -print0)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run() {
  local target=$1 time=$2
  shift 2
  echo "== fuzzing $target for ${time}s"
  "$build/fuzz/$target" -max_total_time="$time" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" "$@"
}
# The minute is shared: half for the check, a third for the language
# server's framing, messages and requests, the rest for the number reader.
run CheckFuzzer $((seconds / 2)) -max_len=16384 -dict=fuzz/check.dict \
  "$build/corpus/check" "$seeds"
run LspFuzzer $((seconds / 3)) -max_len=8192 -dict=fuzz/lsp.dict \
  "$build/corpus/lsp" fuzz/seeds/lsp
run ParseIntegerFuzzer $((seconds / 6)) -max_len=64 \
  "$build/corpus/parse-integer" fuzz/seeds/parse-integer
echo "== fuzzing found nothing"
