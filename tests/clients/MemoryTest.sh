#!/usr/bin/env bash
# Diagnostics are written as they are found: checking a generated file with
# a million errors, the peak memory of every diagnostics format stays within
# a few MB of the report run's, measured with GNU time.
# Usage: MemoryTest.sh INICHECK_BINARY
set -euo pipefail
inicheck=$(realpath "$1")
[[ -x /usr/bin/time ]] || { echo "SKIPPED: no GNU time"; exit 77; }
work=$(mktemp -d /tmp/inicheck-memory-XXXXXX)
trap 'rm -rf "$work"' EXIT
errors=1000000
# Every line after the first title line is one more error.
awk -v n="$errors" 'BEGIN { printf "[TOPLINE]\r\n"; for (i = 0; i < n; i++) printf "A\r\n" }' >"$work/MANY.INI"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
slack_kb=8192

# Sets `peak` to the peak resident size in KB of a batch run in `format`;
# its standard output goes to $work/out.
check_in() {
  local format=$1 status=0
  /usr/bin/time -f %M -o "$work/peak" "$inicheck" --batch --format="$format" \
    "$work/MANY.INI" >"$work/out" 2>"$work/err" || status=$?
  [[ $status -eq 1 ]] || fail "$format: exit status $status, want 1: $(head -c 200 "$work/err")"
  peak=$(tail -n 1 "$work/peak")
}

check_in report
report=$peak
for format in gcc github json jsonl sarif; do
  check_in "$format"
  echo "$format: $peak KB (report: $report KB)"
  ((peak <= report + slack_kb)) || fail "$format: $peak KB, over $report + $slack_kb KB"
  found=$(grep -o 'title line. Error in line [0-9]' "$work/out" | wc -l)
  ((found == errors - 1)) || fail "$format: $found findings written, want $((errors - 1))"
done

if ((failures)); then exit 1; fi
echo "MemoryTest: $errors errors in every format within $slack_kb KB of the report's peak"
