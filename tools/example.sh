#!/usr/bin/env bash
# Builds inicheck with only what building and running it needs, then checks
# the bundled examples in batch mode: the reports of a clean file, and the
# findings of a broken one in the form compilers use.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh --build
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DINICHECK_TESTS=OFF >/dev/null
cmake --build build/release
inicheck=build/release/src/app/inicheck
echo "== $inicheck --batch examples/SETUP.INI"
"$inicheck" --batch --printer=- examples/SETUP.INI | tr -d '\r\f'
echo "== $inicheck --batch --format=gcc examples/BROKEN.INI"
status=0
"$inicheck" --batch --format=gcc examples/BROKEN.INI || status=$?
# 1 means critical errors found, as expected here; anything else failed.
echo "exit status $status (1: critical errors found)"
[[ $status -eq 1 ]]
