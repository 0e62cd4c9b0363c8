#!/usr/bin/env bash
# Builds inicheck and checks the bundled example INI file in batch mode.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DINICHECK_TESTS=OFF >/dev/null
cmake --build build/release
build/release/src/app/inicheck --batch --printer=- examples/SETUP.INI | tr -d '\r\f'
