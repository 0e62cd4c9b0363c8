#!/usr/bin/env bash
# Builds and runs every test, in this order, stopping at the first failure:
#   1. installs what is missing (tools/deps.sh)
#   2. the format check (clang-format)
#   3. clang-tidy over a build of the program
#   4. the Debug build and all of ctest: unit tests, end-to-end tests in
#      tmux, the real clients (editors, validators, pre-commit, the manual)
#   5. the unit tests of a build without SSE2, so the plain twin of every
#      sixteen-byte scan is compiled and tested
#   6. the unit tests and the leak run of the program under AddressSanitizer
#      and UBSan
#   7. about a minute of fuzzing (fuzz/run.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
jobs=$(nproc)

echo "== clang-format"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t sources < <(git ls-files -co --exclude-standard 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'fuzz/*.cpp' 'bench/*.cpp')
else
  # A copy of the tree without its history: take the same files by name.
  mapfile -t sources < <(find src tests fuzz bench -name '*.cpp' -o -name '*.h' | sort)
fi
((${#sources[@]})) || { echo "no sources found for the format check" >&2; exit 1; }
clang-format --dry-run --Werror --style=file "${sources[@]}"

echo "== clang-tidy (naming and the other checks of .clang-tidy)"
cmake -S . -B build/tidy -G Ninja -DCMAKE_BUILD_TYPE=Debug -DINICHECK_CLANG_TIDY=ON \
  -DINICHECK_TESTS=OFF >/dev/null
cmake --build build/tidy -j "$jobs"

echo "== build and test"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 300

echo "== unit tests with the plain twins of the SSE2 scans (built without __SSE2__)"
cmake -S . -B build/plain -G Ninja -DCMAKE_BUILD_TYPE=Debug -DINICHECK_PLAIN_SCANS=ON >/dev/null
cmake --build build/plain -j "$jobs"
ctest --test-dir build/plain --output-on-failure -j "$jobs" --timeout 300 -L unit

echo "== unit tests, and the leak run of the program, under AddressSanitizer and UBSan"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DINICHECK_SANITIZE=ON >/dev/null
cmake --build build/asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 300 -L 'unit|leaks'
echo "== fuzzing, about a minute"
fuzz/run.sh
echo "== all tests passed"
