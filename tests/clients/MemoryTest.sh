#!/usr/bin/env bash
# Diagnostics are written as they are found: checking a generated file with
# a million errors, the peak memory of every diagnostics format stays within
# a few MB of the report run's, measured with GNU time. The page viewer
# holds the pages and a small record a line: the screen program shown every
# report of that file stays within the batch run's peak plus 1.5 times the
# size of the pages.
# Usage: MemoryTest.sh INICHECK_BINARY
set -euo pipefail
inicheck=$(realpath "$1")
[[ -x /usr/bin/time ]] || { echo "SKIPPED: no GNU time"; exit 77; }
command -v tmux >/dev/null || {
  echo "tmux is not installed (tools/deps.sh installs it)" >&2
  exit 1
}
work=$(mktemp -d /tmp/inicheck-memory-XXXXXX)
unset TMUX
tm() { tmux -L "inicheck-memory-$$" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
# A test run out of time is ended by a signal: the pane goes too.
trap 'exit 143' TERM
trap 'exit 130' INT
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

# The screen program with the viewer as its printer, in an 80x25 tmux pane,
# shown every report: the Headings and Critical Error Checks in the viewer,
# the details (Enter), the summary in the viewer, then out through the file
# chooser and the closing box. Each screen is waited for before its key is
# sent, so no key lands on the next one.
screen_text() { tm capture-pane -p -t memory 2>/dev/null || true; }
# Waits for `text` on the screen, then sends `key`; fails after a minute or
# when the program has ended.
answer() {
  local text=$1 key=$2 end=$((SECONDS + 60))
  until [[ $(screen_text) == *"$text"* ]]; do
    if [[ -s $work/viewer.status ]]; then
      fail "viewer: ended with status $(cat "$work/viewer.status") before \"$text\""
      return 1
    fi
    if ((SECONDS >= end)); then
      fail "viewer: no \"$text\" on the screen within a minute; the screen:"
      screen_text
      return 1
    fi
    sleep 0.1
  done
  tm send-keys -t memory "$key"
}
cat >"$work/viewer.sh" <<EOF
cd '$work' || exit 1
export TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8
/usr/bin/time -f %M -o viewer.peak '$inicheck' --printer=:screen MANY.INI
echo \$? >viewer.status
exec sleep 600
EOF
# The batch run printing the same pages to a file is the reference.
status=0
/usr/bin/time -f %M -o "$work/peak" "$inicheck" --batch --details \
  --printer="$work/pages" "$work/MANY.INI" 2>"$work/err" || status=$?
[[ $status -eq 1 ]] || fail "batch pages: exit status $status, want 1: $(head -c 200 "$work/err")"
batch=$(tail -n 1 "$work/peak")
pages_kb=$(($(stat -c %s "$work/pages") / 1024))
bound=$((batch + pages_kb * 3 / 2))
tm new-session -d -s memory -x 80 -y 25 "sh '$work/viewer.sh'"
if answer "Page 1 of" Escape && answer "press ENTER" Enter &&
  answer "INI Summary Report" Escape && answer "Choose a file" Escape &&
  answer "Check Installation Complete" Enter; then
  end=$((SECONDS + 60))
  until [[ -s $work/viewer.status ]] || ((SECONDS >= end)); do sleep 0.1; done
  status=$(cat "$work/viewer.status" 2>/dev/null || echo none)
  if [[ $status != 0 ]]; then
    fail "viewer: exit status $status, want 0"
  else
    peak=$(tail -n 1 "$work/viewer.peak")
    echo "viewer: $peak KB (batch: $batch KB, pages: $pages_kb KB, bound: $bound KB)"
    ((peak <= bound)) || fail "viewer: $peak KB, over $batch + 1.5 x $pages_kb KB"
  fi
fi
tm kill-server 2>/dev/null || true

if ((failures)); then exit 1; fi
echo "MemoryTest: $errors errors in every format within $slack_kb KB of the report's peak," \
  "the viewer within the batch run's plus 1.5 x the pages"
