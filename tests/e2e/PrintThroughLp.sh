#!/usr/bin/env bash
# The "|COMMAND" printer target with a stand-in lp on the PATH that records
# its arguments and the bytes it was given: the print command must receive
# exactly the report bytes, one job per file checked, and its failure must
# not pass for success.
# Usage: PrintThroughLp.sh INICHECK_BINARY
set -euo pipefail
inicheck=$1
examples="$(cd "$(dirname "$0")/../../examples" && pwd)"
work=$(mktemp -d /tmp/inicheck-lp-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/lp" <<'LP'
#!/bin/sh
printf '%s\n' "$@" >"$LP_RECORD.args"
cat >>"$LP_RECORD.input"
echo job >>"$LP_RECORD.jobs"
exit "${LP_EXIT:-0}"
LP
chmod +x "$work/bin/lp"
export PATH="$work/bin:$PATH" LP_RECORD="$work/job"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The report as a file, to compare the job with.
timeout 20 "$inicheck" --batch --details --printer="$work/report.txt" \
  "$examples/SETUP.INI" "$examples/BROKEN.INI" || [[ $? -eq 1 ]]

status=0
timeout 20 "$inicheck" --batch --details "--printer=|lp -d office -t 'INI check'" \
  "$examples/SETUP.INI" "$examples/BROKEN.INI" >"$work/out" 2>"$work/err" || status=$?
[[ $status -eq 1 ]] || fail "exit status $status, want 1 (BROKEN.INI has errors)"
[[ ! -s "$work/out" && ! -s "$work/err" ]] || fail "unexpected output: $(cat "$work/out" "$work/err")"
printf -- '-d\noffice\n-t\nINI check\n' | cmp -s - "$work/job.args" ||
  fail "lp arguments: $(tr '\n' ' ' <"$work/job.args")"
cmp -s "$work/report.txt" "$work/job.input" || fail "the jobs' bytes differ from the report"
[[ $(wc -l <"$work/job.jobs") -eq 2 ]] || fail "$(wc -l <"$work/job.jobs") print jobs for two files, want 2"

# A print command that fails is an input/output failure (EIO), named.
status=0
LP_EXIT=3 timeout 20 "$inicheck" --batch "--printer=|lp" "$examples/SETUP.INI" \
  >/dev/null 2>"$work/err" || status=$?
[[ $status -eq 5 ]] || fail "failing lp: exit status $status, want 5"
[[ "$(cat "$work/err")" == "inicheck: printer |lp: print command exited with status 3" ]] ||
  fail "failing lp: message '$(cat "$work/err")'"

status=0
timeout 20 "$inicheck" --batch "--printer=|no-such-print-command" "$examples/SETUP.INI" \
  >/dev/null 2>"$work/err" || status=$?
[[ $status -eq 5 ]] || fail "missing command: exit status $status, want 5"
grep -qx "inicheck: printer |no-such-print-command: print command exited with status 127" "$work/err" ||
  fail "missing command: message '$(cat "$work/err")'"

if ((failures)); then exit 1; fi
echo "PrintThroughLp: the print command got the report bytes; failures are reported"
