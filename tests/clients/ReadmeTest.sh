#!/usr/bin/env bash
# The README's editor and CI snippets, taken from README.md as they stand and
# run: the vim lines fill the quickfix list, the Emacs compile command gives
# a compilation buffer of errors, the problem matcher's pattern (a JavaScript
# regular expression, run by Node) takes every gcc line, and the workflow
# steps' commands give annotations and a SARIF file to upload.
# Usage: ReadmeTest.sh INICHECK_BINARY
set -euo pipefail
inicheck=$(realpath "$1")
source_tree="$(cd "$(dirname "$0")/../.." && pwd)"
readme="$source_tree/README.md"
python=/usr/bin/python3
for tool in vim emacs node; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: no $tool"; exit 77; }
done
"$python" -c 'import yaml' 2>/dev/null || { echo "SKIPPED: no python3-yaml"; exit 77; }
work=$(mktemp -d /tmp/inicheck-readme-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/disk1" "$work/disk2"
ln -s "$inicheck" "$work/bin/inicheck"
export PATH="$work/bin:$PATH"
cp "$source_tree/examples/SETUP.INI" "$work/disk1/SETUP.INI"
cp "$source_tree/examples/BROKEN.INI" "$work/disk2/SETUP.INI"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The fenced block that follows the line "<!-- NAME -->".
block() {
  awk -v marker="<!-- $1 -->" '
    $0 == marker { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    found && inside { print }' "$readme"
}
for name in vim emacs "problem matcher" "ci github" "ci sarif"; do
  [[ -n $(block "$name") ]] || fail "README has no block after <!-- $name -->"
done

cd "$work/disk2"
status=0
inicheck --batch --format=gcc SETUP.INI >"$work/gcc.txt" || status=$?
[[ $status -eq 1 ]] || fail "gcc run: status $status"
findings=$(wc -l <"$work/gcc.txt")

# vim: the lines as ex commands on the broken file, then the quickfix list.
{
  block vim | sed 's/^://'
  echo "call writefile(map(filter(getqflist(), 'v:val.valid'), 'bufname(v:val.bufnr) . \":\" . v:val.lnum'), '$work/vim.txt')"
  echo "qall!"
} >"$work/readme.vim"
timeout 60 vim -es -N -u NONE -i NONE -S "$work/readme.vim" SETUP.INI </dev/null >/dev/null || true
sed 's/: error: .*//' "$work/gcc.txt" | cmp -s - "$work/vim.txt" ||
  fail "vim: the quickfix list is not the $findings findings: $(head -n 3 "$work/vim.txt")"

# Emacs: the setting, then M-x compile with it, then the errors parsed.
block emacs >"$work/readme.el"
cat >>"$work/readme.el" <<'ELISP'
(require 'compile)
(let ((buffer (compile compile-command)) (count 0))
  (while (get-buffer-process buffer) (accept-process-output nil 0.1))
  (with-current-buffer buffer
    (compilation--ensure-parse (point-max))
    (goto-char (point-min))
    (while (not (eobp))
      (let ((msg (get-text-property (line-beginning-position) 'compilation-message)))
        (when (and msg (= (compilation--message->type msg) 2))
          (setq count (1+ count))))
      (forward-line 1)))
  (princ (format "%d\n" count)))
ELISP
emacs_count=$(timeout 120 emacs --batch -Q -l "$work/readme.el" 2>"$work/emacs.err" | tail -n 1) ||
  fail "emacs: $(tail -n 3 "$work/emacs.err")"
[[ $emacs_count == "$findings" ]] || fail "emacs: $emacs_count errors in *compilation*, want $findings"

# The problem matcher: its pattern on every gcc line, as its groups name them.
block "problem matcher" >"$work/tasks.json"
node -e '
  const fs = require("fs");
  const tasks = JSON.parse(fs.readFileSync(process.argv[1], "utf8"));
  const pattern = tasks.tasks[0].problemMatcher.pattern;
  const regexp = new RegExp(pattern.regexp);
  const lines = fs.readFileSync(process.argv[2], "utf8").trim().split("\n");
  for (const line of lines) {
    const m = regexp.exec(line);
    if (!m || m[pattern.file] !== "SETUP.INI" || !(Number(m[pattern.line]) > 0) ||
        m[pattern.severity] !== "error" || !/^INI\d{3}$/.test(m[pattern.code]) ||
        m[pattern.message].endsWith("]")) {
      console.log("not taken: " + line);
      process.exit(1);
    }
  }' "$work/tasks.json" "$work/gcc.txt" || fail "problem matcher"

# The workflow steps: each run: command in the set's directory.
run_steps() {
  block "$1" >"$work/steps.yaml"
  "$python" -c '
import sys, yaml
for step in yaml.safe_load(open(sys.argv[1])):
    if "run" in step:
        print(step["run"])' "$work/steps.yaml"
}
cd "$work"
status=0
bash -c "$(run_steps "ci github")" >github.txt 2>&1 || status=$?
[[ $status -eq 1 ]] || fail "ci github: status $status, want 1 (disk2 has errors)"
grep -q '^::error file=disk2/SETUP.INI,line=8,title=INI205::' github.txt ||
  fail "ci github: no annotation: $(head -n 2 github.txt)"
status=0
bash -c "$(run_steps "ci sarif")" >sarif.out 2>&1 || status=$?
[[ $status -eq 0 ]] || fail "ci sarif: status $status: $(cat sarif.out)"
"$python" -c '
import json, sys
document = json.load(open("inicheck.sarif"))
results = document["runs"][0]["results"]
uris = {r["locations"][0]["physicalLocation"]["artifactLocation"]["uri"] for r in results}
sys.exit(0 if results and uris == {"disk2/SETUP.INI"} else 1)' || fail "ci sarif: inicheck.sarif"
grep -q 'sarif_file: inicheck.sarif' <(block "ci sarif") || fail "ci sarif: the upload names another file"

if ((failures)); then exit 1; fi
echo "ReadmeTest: the vim, Emacs, problem matcher and workflow snippets work as written"
