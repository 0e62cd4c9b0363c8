#!/usr/bin/env bash
# The README's editor and CI snippets, taken from README.md as they stand and
# run: the vim lines fill the quickfix list, the Emacs compile command gives
# a compilation buffer of errors, the problem matcher's pattern (a JavaScript
# regular expression, run by Node) takes every gcc line, and the workflows,
# valid to a real validator, install inicheck with the repository's action
# and give annotations and a SARIF file to upload when run as a runner runs
# them; the shell snippets run as written, in order, from a fresh clone.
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
# Installed by tools/deps.sh (npm ci in tests/clients/action-validator).
validator="$source_tree/tests/clients/action-validator/node_modules/.bin/action-validator"
[[ -x $validator ]] || { echo "SKIPPED: no action-validator; run tools/deps.sh"; exit 77; }
work=$(mktemp -d /tmp/inicheck-readme-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/disk1" "$work/disk2"
ln -s "$inicheck" "$work/bin/inicheck"
export PATH="$work/bin:$PATH"
cp "$source_tree/examples/SETUP.INI" "$work/disk1/SETUP.INI"
cp "$source_tree/examples/BROKEN.INI" "$work/disk2/SETUP.INI"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The fenced block that follows the line "<!-- NAME -->", in the README or
# the guide it links for the details.
block() {
  awk -v marker="<!-- $1 -->" '
    $0 == marker { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    found && inside { print }' "$readme" "$source_tree/docs/guide.md"
}
for name in vim emacs "problem matcher" "ci github" "ci sarif" "ci action"; do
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
  echo "call writefile(map(filter(getqflist(), 'v:val.valid'), 'bufname(v:val.bufnr) . \":\" . v:val.lnum . (v:val.col ? \":\" . v:val.col : \"\")'), '$work/vim.txt')"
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

# The problem matcher: its pattern on every gcc line, as its groups name them,
# the column where the line has one.
block "problem matcher" >"$work/tasks.json"
node -e '
  const fs = require("fs");
  const tasks = JSON.parse(fs.readFileSync(process.argv[1], "utf8"));
  const pattern = tasks.tasks[0].problemMatcher.pattern;
  const regexp = new RegExp(pattern.regexp);
  // The codes of group 10 and on have four digits.
  const lines = fs.readFileSync(process.argv[2], "utf8").trim().split("\n")
      .concat(["SETUP.INI:3: error: A message of group 10. [INI1001]",
               "SETUP.INI:3:7: error: A message of group 10. [INI1002]"]);
  for (const line of lines) {
    const m = regexp.exec(line);
    const column = /^[^:]*:\d+:(\d+):/.exec(line);
    if (!m || m[pattern.file] !== "SETUP.INI" || !(Number(m[pattern.line]) > 0) ||
        m[pattern.column] !== (column ? column[1] : undefined) ||
        m[pattern.severity] !== "error" || !/^INI\d{3,4}$/.test(m[pattern.code]) ||
        m[pattern.message].endsWith("]")) {
      console.log("not taken: " + line);
      process.exit(1);
    }
  }' "$work/tasks.json" "$work/gcc.txt" || fail "problem matcher"

# The workflows: valid to the validator of workflow files; inicheck
# installed by the repository's action before any step runs it; the SARIF
# upload allowed to write security events; then each run here as a runner
# runs it (LocalRunner.py), in a scratch repository holding the sets, with
# the action taken from this source tree.
cd "$work"
mkdir runner
# A block that is a list of steps is a job's: it is run as the one job of a
# workflow.
workflow() {
  block "$1" | "$python" -c '
import sys, yaml
text = sys.stdin.read()
document = yaml.safe_load(text)
if isinstance(document, list):
    text = yaml.safe_dump({"name": "INI files", "on": ["push"],
                           "jobs": {"inicheck": {"runs-on": "ubuntu-latest", "steps": document}}},
                          sort_keys=False)
sys.stdout.write(text)'
}
for name in "ci github" "ci sarif" "ci action"; do
  workflow "$name" >"$work/workflow.yml"
  "$validator" "$work/workflow.yml" >"$work/validator.txt" 2>&1 ||
    fail "$name: action-validator: $(head -c 2000 "$work/validator.txt")"
  "$python" -c '
import re, sys, yaml
workflow = yaml.safe_load(open(sys.argv[1]))
for job in workflow["jobs"].values():
    installed = False
    for step in job["steps"]:
        installed = installed or re.fullmatch(r"[^/]+/inicheck@.+", step.get("uses", ""))
        if ("inicheck" in step.get("run", "") or "with" in step and "files" in step["with"]) \
                and not re.fullmatch(r"[^/]+/inicheck@.+", step.get("uses", "")) and not installed:
            sys.exit("a step runs inicheck before it is installed: %s" % step)
    uploads = [s for s in job["steps"] if s.get("uses", "").startswith("github/codeql-action/upload-sarif@")]
    if uploads and (job.get("permissions") or {}).get("security-events") != "write":
        sys.exit("the SARIF upload has no permissions: security-events: write")
' "$work/workflow.yml" 2>"$work/shape.txt" || fail "$name: $(cat "$work/shape.txt")"
done
run_workflow() {
  workflow "$1" >"$work/workflow.yml"
  status=0
  "$python" "$source_tree/tests/clients/LocalRunner.py" workflow "$work/workflow.yml" \
    "$source_tree" "$work" "$work/runner" >"$work/run.out" 2>&1 || status=$?
}
run_workflow "ci github"
[[ $status -eq 1 ]] || fail "ci github: status $status, want 1 (disk2 has errors): $(tail -n 3 run.out)"
grep -q '^::error file=disk2/SETUP.INI,line=8,col=1,endColumn=2,title=INI205::' run.out ||
  fail "ci github: no annotation: $(tail -n 3 run.out)"
run_workflow "ci sarif"
[[ $status -eq 0 ]] || fail "ci sarif: status $status: $(tail -n 3 run.out)"
"$python" -c '
import json, sys
document = json.load(open("inicheck.sarif"))
results = document["runs"][0]["results"]
uris = {r["locations"][0]["physicalLocation"]["artifactLocation"]["uri"] for r in results}
sys.exit(0 if results and uris == {"disk2/SETUP.INI"} else 1)' || fail "ci sarif: inicheck.sarif"
run_workflow "ci action"
[[ $status -eq 1 ]] || fail "ci action: status $status, want 1: $(tail -n 3 run.out)"
grep -q '^::error file=disk2/SETUP.INI,line=8,col=1,endColumn=2,title=INI205::' run.out ||
  fail "ci action: no annotation: $(tail -n 3 run.out)"
[[ $(head -c 5 checks.pdf 2>/dev/null) == %PDF- ]] || fail "ci action: the options printed no checks.pdf"

# The shell snippets, as written, in order, from a fresh clone of this
# commit: each ```sh block follows the line "<!-- run in a fresh clone -->"
# (or "<!-- run in a fresh clone; it ends with status N -->") or
# "<!-- not run by the README test: REASON -->". DESTDIR keeps the
# installing snippets inside the scratch folder (cmake --install honours
# it); the inicheck of the snippets is the one this test was given.
"$python" - "$readme" "$work/snippets" <<'PYTHON' 2>"$work/snippets.err" || fail "shell snippets: $(cat "$work/snippets.err")"
import os, re, sys
lines = open(sys.argv[1]).read().split("\n")
os.makedirs(sys.argv[2])
count, marker, unmarked = 0, "", []
i = 0
while i < len(lines):
    line = lines[i]
    if line.startswith("```"):
        end = lines.index("```", i + 1)
        run = re.fullmatch(r"<!-- run in a fresh clone(?:; it ends with status (\d+))? -->", marker)
        if line == "```sh":
            if run:
                count += 1
                name = os.path.join(sys.argv[2], "%02d" % count)
                with open(name + ".sh", "w") as out:
                    out.write("\n".join(lines[i + 1:end]) + "\n")
                with open(name + ".status", "w") as out:
                    out.write(run.group(1) or "0")
            elif not re.fullmatch(r"<!-- not run by the README test: .+ -->", marker):
                unmarked.append(i + 1)
        i, marker = end + 1, ""
        continue
    if line.strip():
        marker = line
    i += 1
if unmarked:
    sys.exit("blocks at lines %s are neither run nor said not to be" % unmarked)
PYTHON
if git -C "$source_tree" rev-parse --verify -q HEAD >/dev/null; then
  git clone -q --no-checkout "$source_tree" "$work/clone"
  git -C "$work/clone" checkout -q --detach "$(git -C "$source_tree" rev-parse HEAD)"
  for snippet in "$work/snippets"/*.sh; do
    [[ -f $snippet ]] || continue
    status=0
    (cd "$work/clone" && DESTDIR="$work/root" bash -euo pipefail "$snippet") \
      >"$work/snippet.log" 2>&1 || status=$?
    [[ $status -eq $(cat "${snippet%.sh}.status") ]] ||
      fail "README shell snippet $(basename "$snippet"): status $status: $(tail -n 5 "$work/snippet.log")
$(cat "$snippet")"
  done
else
  echo "not a git checkout: the shell snippets were not run from a fresh clone"
fi

if ((failures)); then exit 1; fi
echo "ReadmeTest: the shell, vim, Emacs, problem matcher and workflow snippets work as written"
