#!/usr/bin/env bash
# The hook of .pre-commit-hooks.yaml run by Debian's pre-commit in a scratch
# repository, offline: a staged broken INI file fails the commit with the gcc
# lines, a clean one passes, and a lower-case *.ini is left alone.
# Usage: PreCommitTest.sh INICHECK_BINARY
set -euo pipefail
inicheck=$(realpath "$1")
source_tree="$(cd "$(dirname "$0")/../.." && pwd)"
command -v pre-commit >/dev/null || { echo "SKIPPED: no pre-commit"; exit 77; }
work=$(mktemp -d /tmp/inicheck-pre-commit-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/hooks" "$work/repo"
ln -s "$inicheck" "$work/bin/inicheck"
export PATH="$work/bin:$PATH" PRE_COMMIT_HOME="$work/cache" HOME="$work"
git config --global user.name test
git config --global user.email test@inicheck.invalid
git config --global init.defaultBranch main
git config --global --add safe.directory '*'
# The hook as users get it: the repository's .pre-commit-hooks.yaml at a
# revision of a hooks repository (here a local copy, so no network).
cp "$source_tree/.pre-commit-hooks.yaml" "$work/hooks/"
git -C "$work/hooks" init -q
git -C "$work/hooks" add .pre-commit-hooks.yaml
git -C "$work/hooks" commit -qm hooks
cd "$work/repo"
git init -q
cat >.pre-commit-config.yaml <<YAML
repos:
  - repo: $work/hooks
    rev: $(git -C "$work/hooks" rev-parse HEAD)
    hooks:
      - id: inicheck
YAML
git add .pre-commit-config.yaml
timeout 60 pre-commit install >"$work/out" 2>&1 || { cat "$work/out"; exit 1; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Commits what is staged through the installed hook; sets `status` and
# leaves the output in $work/out.
hook() {
  status=0
  timeout 120 git commit -qm change >"$work/out" 2>&1 || status=$?
}

mkdir disk1
cp "$source_tree/examples/SETUP.INI" disk1/SETUP.INI
printf '[tox]\nenvlist = py3\n' >tox.ini
git add disk1/SETUP.INI tox.ini
hook
[[ $status -eq 0 ]] || fail "clean SETUP.INI: status $status: $(cat "$work/out")"
grep -q '^inicheck.*Passed' "$work/out" || fail "clean SETUP.INI: hook did not pass: $(cat "$work/out")"

cp "$source_tree/examples/BROKEN.INI" disk1/BROKEN.INI
git add disk1/BROKEN.INI
hook
[[ $status -ne 0 ]] || fail "broken BROKEN.INI: the hook passed"
grep -q '^inicheck.*Failed' "$work/out" || fail "BROKEN.INI: no failed hook: $(cat "$work/out")"
grep -q '^disk1/BROKEN.INI:8:1: error: The TYPE of installation MUST be H or F' "$work/out" ||
  fail "BROKEN.INI: no gcc line in: $(cat "$work/out")"
if grep -q 'tox.ini' "$work/out"; then fail "the hook checked tox.ini"; fi

# The README's override of `files:` for names in another case: a broken
# lower-case setup.ini now fails the commit; tox.ini is still left alone.
files=$(awk '$0 == "<!-- pre-commit files -->" { found = 1; next }
  found && /^```/ { if (inside) exit; inside = 1; next }
  found && inside && /files:/ { sub(/^ */, ""); print }' "$source_tree/README.md")
[[ -n $files ]] || fail "README has no files: override after <!-- pre-commit files -->"
git rm -q --cached disk1/BROKEN.INI
rm disk1/BROKEN.INI
cat >.pre-commit-config.yaml <<YAML
repos:
  - repo: $work/hooks
    rev: $(git -C "$work/hooks" rev-parse HEAD)
    hooks:
      - id: inicheck
        $files
YAML
mkdir disk2
cp "$source_tree/examples/BROKEN.INI" disk2/setup.ini
printf '[tox]\nenvlist = py3\n' >>tox.ini
git add .pre-commit-config.yaml disk2/setup.ini tox.ini
hook
[[ $status -ne 0 ]] || fail "files override: the hook passed a broken setup.ini"
grep -q '^disk2/setup.ini:8:1: error: The TYPE of installation MUST be H or F' "$work/out" ||
  fail "files override: no gcc line for setup.ini in: $(cat "$work/out")"
if grep -q 'tox.ini' "$work/out"; then fail "files override: the hook checked tox.ini"; fi

if ((failures)); then exit 1; fi
echo "PreCommitTest: pre-commit fails on a staged broken INI file and passes a clean one, and the README's files: override takes setup.ini"
