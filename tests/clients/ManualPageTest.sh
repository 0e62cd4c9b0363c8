#!/usr/bin/env bash
# The manual page as man and mandoc read it: no mandoc warning, and every
# line of the page rendered at 80 columns fits them.
# Usage: ManualPageTest.sh [INICHECK_BINARY, unused]
set -euo pipefail
page="$(cd "$(dirname "$0")/../.." && pwd)/docs/inicheck.1"
for tool in mandoc man col; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: no $tool"; exit 77; }
done
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
lint=$(mandoc -T lint -W warning "$page" 2>&1) || fail "mandoc: $lint"
for renderer in "man -l" "mandoc -T utf8 -O width=80"; do
  wide=$(MANWIDTH=80 $renderer "$page" 2>/dev/null | col -b |
    LC_ALL=C.UTF-8 grep -E '^.{81,}' | head -n 3 || true)
  [[ -z $wide ]] || fail "$renderer: wider than 80 columns: $wide"
done
if ((failures)); then exit 1; fi
echo "ManualPageTest: mandoc finds nothing to warn of, and the page fits 80 columns"
