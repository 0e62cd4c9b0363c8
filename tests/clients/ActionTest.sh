#!/usr/bin/env bash
# The composite action of action.yml: validated by a real validator of
# action and workflow files, then run here as a hosted runner runs it
# (LocalRunner.py: the inputs and github.action_path substituted,
# GITHUB_WORKSPACE, GITHUB_ACTION_PATH and RUNNER_TEMP set) on a scratch
# repository: its apt step (nothing to install when the packages are here),
# the build and install from the action's own checkout, and the check with
# each format and input it takes.
# Usage: ActionTest.sh [INICHECK_BINARY] (the action builds its own)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_tree="$(cd "$here/../.." && pwd)"
# Installed by tools/deps.sh (npm ci in tests/clients/action-validator).
validator="$here/action-validator/node_modules/.bin/action-validator"
[[ -x $validator ]] || { echo "SKIPPED: no action-validator; run tools/deps.sh"; exit 77; }
python=/usr/bin/python3
"$python" -c 'import yaml' 2>/dev/null || { echo "SKIPPED: no python3-yaml"; exit 77; }
work=$(mktemp -d /tmp/inicheck-action-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The validator on the action and on every workflow of the repository; and
# on a broken copy, so that a validator that passes anything is caught.
for file in "$source_tree/action.yml" "$source_tree"/.github/workflows/*.y*ml; do
  [[ -f $file ]] || continue
  "$validator" "$file" >"$work/validator.txt" 2>&1 ||
    fail "action-validator $file: $(head -c 2000 "$work/validator.txt")"
done
mkdir "$work/broken"
sed '/^ *shell: bash$/d' "$source_tree/action.yml" >"$work/broken/action.yml"
if "$validator" "$work/broken/action.yml" >/dev/null 2>&1; then
  fail "action-validator takes composite steps without a shell"
fi

# The scratch repository: a clean set and a broken one.
workspace="$work/workspace"
mkdir -p "$workspace/disk1" "$workspace/disk2" "$work/temp"
cp "$source_tree/examples/SETUP.INI" "$workspace/disk1/SETUP.INI"
cp "$source_tree/examples/BROKEN.INI" "$workspace/disk2/SETUP.INI"

# Runs the action with the inputs NAME=VALUE...; leaves its status in
# $status, its output in $work/out.txt and its outputs' JSON in $outputs.
run_action() {
  status=0
  "$python" "$here/LocalRunner.py" action "$source_tree" "$workspace" "$work/temp" "$@" \
    >"$work/out.txt" 2>&1 || status=$?
  outputs=$(tail -n 1 "$work/out.txt")
}
output() {
  "$python" -c 'import json, sys; print(json.loads(sys.argv[1]).get(sys.argv[2], ""))' \
    "$outputs" "$1"
}

# One run of the action: the status it must end with, the check's status
# output, a line (a grep pattern) its output must have, then the inputs.
check() {
  local want_status=$1 want_check=$2 pattern=$3
  shift 3
  rm -f "$workspace"/*.sarif "$workspace/pages.txt" "$workspace/injected"
  run_action "$@"
  local shown="${*//$'\n'/ }"
  [[ $status -eq $want_status ]] ||
    fail "$shown: status $status, want $want_status: $(tail -n 5 "$work/out.txt")"
  [[ $(output status) == "$want_check" ]] ||
    fail "$shown: status output '$(output status)', want $want_check"
  grep -q -- "$pattern" "$work/out.txt" ||
    fail "$shown: no line $pattern in: $(tail -n 5 "$work/out.txt")"
  [[ ! -e $workspace/injected ]] || fail "$shown: an input was run as a command"
}
check 1 1 '^::error file=disk2/SETUP.INI,line=8,col=1,endColumn=2,title=INI205::' 'files=disk*/SETUP.INI'
check 0 0 '^inicheck 1' 'files=disk1/SETUP.INI'
check 1 1 '^::error file=disk2/SETUP.INI,line=1,col=1,endColumn=33,title=INI102::' \
  $'files=disk2/SETUP.INI\n  disk1/SETUP.INI\n'
check 1 1 '^disk2/SETUP.INI:8:1: error: .*\[INI205\]$' 'files=**/SETUP.INI' format=gcc
check 0 0 'INI Summary Report' files=disk1/SETUP.INI format=report options=--details
check 1 1 '^disk2/SETUP.INI:1:1: error:' files=disk2/SETUP.INI format=gcc \
  'options=--details --printer=pages.txt'
grep -q 'INI Summary Report' "$workspace/pages.txt" 2>/dev/null ||
  fail "options: --details --printer=pages.txt printed no summary there"
# SARIF: the findings are for code scanning and do not fail the step.
check 0 1 '^inicheck 1' 'files=disk*/SETUP.INI' format=sarif
[[ -s $workspace/inicheck.sarif && $(output sarif-file) == inicheck.sarif ]] ||
  fail "sarif: no inicheck.sarif (the sarif-file output is '$(output sarif-file)')"
# Neither a command in the patterns nor a quote in the options is taken as
# shell text: a pattern is a file name, an option a word.
check 2 2 '^inicheck: INI file \$(touch: No such file' 'files=$(touch injected) disk1/SETUP.INI'
check 2 2 "^inicheck: INI file injected': No such file" files=disk1/SETUP.INI \
  "options=--printer='|touch injected'"
check 64 64 '^inicheck: --format= can be given only once' files=disk1/SETUP.INI \
  options=--format=json
check 2 2 '^inicheck: INI file nodisk\*/SETUP.INI: No such file' 'files=nodisk*/SETUP.INI'

# The last SARIF run wrote the findings where sarif-file says, for the
# upload.
check 0 1 '^inicheck 1' 'files=disk*/SETUP.INI' format=sarif sarif-file=findings.sarif
[[ $(output sarif-file) == findings.sarif ]] ||
  fail "sarif: the sarif-file output is '$(output sarif-file)'"
"$python" -c '
import json, sys
results = json.load(open(sys.argv[1]))["runs"][0]["results"]
uris = {r["locations"][0]["physicalLocation"]["artifactLocation"]["uri"] for r in results}
sys.exit(0 if results and uris == {"disk2/SETUP.INI"} else 1)' "$workspace/findings.sarif" ||
  fail "sarif: findings.sarif does not hold the findings of disk2/SETUP.INI"

# No files: the action only installs, and a later step finds inicheck on
# the PATH it added.
rm -f "$work/temp/_path"
run_action
[[ $status -eq 0 ]] || fail "install only: status $status: $(tail -n 5 "$work/out.txt")"
grep -qx "$work/temp/inicheck/bin" "$work/temp/_path" ||
  fail "install only: GITHUB_PATH has $(cat "$work/temp/_path")"
version=$(PATH="$(cat "$work/temp/_path"):$PATH" inicheck --version)
[[ $version == "inicheck $(sed -n 's/^project(inicheck VERSION \([0-9.]*\).*/\1/p' "$source_tree/CMakeLists.txt")" ]] ||
  fail "install only: the installed inicheck says '$version'"
[[ -f $work/temp/inicheck/share/man/man1/inicheck.1.gz ]] || fail "install only: no manual page"

if ((failures)); then exit 1; fi
echo "ActionTest: action.yml validated, and its steps ran here as a runner runs them"
