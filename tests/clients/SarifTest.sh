#!/usr/bin/env bash
# The documents of a run, read by real readers: --format=sarif validated by
# the SARIF SDK's multitool (the schema and its own rules), --format=json
# read by Python's json.tool and by JSON.parse, --format=jsonl line by line.
# Usage: SarifTest.sh INICHECK_BINARY
set -euo pipefail
inicheck=$(realpath "$1")
here="$(cd "$(dirname "$0")" && pwd)"
# Installed by tools/deps.sh (npm ci in tests/clients/sarif-validator).
multitool="$here/sarif-validator/node_modules/.bin/sarif-multitool"
[[ -x $multitool ]] || { echo "SKIPPED: no SARIF multitool; run tools/deps.sh"; exit 77; }
python=python3
work=$(mktemp -d /tmp/inicheck-sarif-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir "sub dir"
cp "$here/../../examples/BROKEN.INI" .
printf '[TOPLINE]\r\nMy App\r\n' >"sub dir/DISK1.INI"
cp "$here/../../examples/SETUP.INI" "$work/SETUP.INI"
files=(BROKEN.INI "sub dir/DISK1.INI" "$work/SETUP.INI")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

run() {
  local format=$1 status=0
  "$inicheck" --batch --format="$format" "${files[@]}" >"out.$format" 2>err || status=$?
  [[ $status -eq 1 ]] || fail "$format: exit status $status, want 1: $(cat err)"
}
for format in sarif json jsonl; do run "$format"; done

# The multitool's verdict on a document: every result it gives at level
# error or warning, one a line. The only one left out asks for the tool's
# home page (informationUri), which this tool does not have.
verdict() {
  rm -f "$1.verdict"
  "$multitool" validate -o "$1.verdict" "$1" >"$1.log" 2>&1 ||
    { echo "multitool failed: $(tail -n 3 "$1.log")"; return; }
  "$python" -c '
import json, sys
for result in json.load(open(sys.argv[1]))["runs"][0].get("results", []):
    message = result["message"]
    text = message.get("text") or message.get("id", "")
    if result.get("level", "warning") in ("error", "warning") and \
            text != "Warning_ProvideToolnformationUri":
        print(result["ruleId"], text, message.get("arguments", ""))' "$1.verdict"
}
# It must find fault with a document that breaks the schema, or its passing
# would prove nothing: a result at line 0, and one at column 0.
sed 's/"startLine":8\([,}]\)/"startLine":0\1/' out.sarif >broken.sarif
if cmp -s out.sarif broken.sarif || [[ -z $(verdict broken.sarif) ]]; then
  fail "the multitool took a result at line 0"
fi
sed '0,/"startColumn":1,/s//"startColumn":0,/' out.sarif >broken.sarif
if cmp -s out.sarif broken.sarif || [[ -z $(verdict broken.sarif) ]]; then
  fail "the multitool took a result at column 0"
fi
problems=$(verdict out.sarif)
[[ -z $problems ]] || fail "SARIF multitool: $problems"

# What the SARIF says, beside the JSON of the same run: the same findings,
# each at the line and columns JSON gives, with the file's URI and a known
# rule.
cat >compare.py <<'PY'
import json, sys
sarif = json.load(open("out.sarif"))
files = json.load(open("out.json"))
run = sarif["runs"][0]
driver = run["tool"]["driver"]
problems = []
if driver["name"] != "inicheck" or not driver.get("version"):
    problems.append("driver: %r" % driver)
rules = [rule["id"] for rule in driver.get("rules", [])]
for rule in driver.get("rules", []):
    if not rule.get("name") or rule["name"] == rule["id"]:
        problems.append("rule without its own name: %r" % rule["id"])
want = []
for record in files:
    for error in record["errors"]:
        want.append((record["file"], error["line"], error.get("column"),
                     error.get("endColumn"), error["message"]))
got = []
for result in run["results"]:
    location = result["locations"][0]["physicalLocation"]
    region = location["region"]
    got.append((location["artifactLocation"]["uri"], region["startLine"],
                region.get("startColumn"), region.get("endColumn"),
                result["message"]["text"]))
    if result.get("level") != "error":
        problems.append("level %r" % result.get("level"))
    if rules and result.get("ruleId") not in rules:
        problems.append("unknown rule %r" % result.get("ruleId"))
# Each file lies below the working directory, the absolute name too: each
# URI is relative to %SRCROOT%, the working directory.
uris = {"BROKEN.INI": "BROKEN.INI", "sub dir/DISK1.INI": "sub%20dir/DISK1.INI",
        sys.argv[1]: "SETUP.INI"}
for result in run["results"]:
    artifact = result["locations"][0]["physicalLocation"]["artifactLocation"]
    if artifact.get("uriBaseId") != "%SRCROOT%":
        problems.append("no %%SRCROOT%% base: %r" % artifact)
    if not result.get("partialFingerprints", {}).get("inicheck/v1"):
        problems.append("no fingerprint: %r" % result)
want = [(uris[f], *rest) for f, *rest in want]
if not any(w[2] for w in want):
    problems.append("no finding with columns")
if got != want:
    problems.append("results differ from JSON: %r ... vs %r ..." % (got[:2], want[:2]))
if len(want) < 10:
    problems.append("only %d findings" % len(want))
if run["invocations"][0]["executionSuccessful"] is not True:
    problems.append("execution not successful")
print("\n".join(problems))
sys.exit(1 if problems else 0)
PY
"$python" compare.py "$work/SETUP.INI" >compare.txt 2>&1 || fail "SARIF content: $(cat compare.txt)"

# A file that cannot be read: a tool execution notification naming it, in a
# document that is still valid; the other file's results stay.
status=0
"$inicheck" --batch --format=sarif missing.ini BROKEN.INI >missing.sarif 2>err || status=$?
[[ $status -eq 2 ]] || fail "missing file: exit status $status, want 2 (ENOENT)"
problems=$(verdict missing.sarif)
[[ -z $problems ]] || fail "SARIF multitool, missing file: $problems"
"$python" -c '
import json, sys
run = json.load(open("missing.sarif"))["runs"][0]
invocation = run["invocations"][0]
note = invocation["toolExecutionNotifications"][0]
ok = (invocation["executionSuccessful"] is False and
      note["message"]["text"] == "INI file missing.ini: No such file or directory" and
      note["locations"][0]["physicalLocation"]["artifactLocation"]["uri"] == "missing.ini" and
      len(run["results"]) > 10)
sys.exit(0 if ok else 1)' || fail "missing file: no notification in $(tail -c 400 missing.sarif)"

# A selection turns the other rules off in the invocation: still valid.
"$inicheck" --batch --format=sarif --select=INI2 --ignore=INI205 BROKEN.INI \
  >selected.sarif 2>err || true
grep -q '"ruleConfigurationOverrides":\[{' selected.sarif ||
  fail "selection: no rule configuration overrides"
problems=$(verdict selected.sarif)
[[ -z $problems ]] || fail "SARIF multitool, selection: $problems"

# One file named three ways from a subdirectory gives one URI, relative to
# the working directory that the run names; a file outside it is absolute.
(cd "sub dir" && "$inicheck" --batch --format=sarif DISK1.INI ./DISK1.INI \
  "../sub dir/DISK1.INI" ../BROKEN.INI >../names.sarif 2>../err) || status=$?
problems=$(verdict names.sarif)
[[ -z $problems ]] || fail "SARIF multitool, names: $problems"
"$python" - "$work" >names.txt 2>&1 <<'PY' || fail "URIs: $(cat names.txt)"
import json, sys, urllib.parse
work = sys.argv[1]
run = json.load(open("names.sarif"))["runs"][0]
base = "file://" + urllib.parse.quote(work + "/sub dir/")
problems = []
if run.get("originalUriBaseIds") != {"%SRCROOT%": {"uri": base}}:
    problems.append("base: %r" % run.get("originalUriBaseIds"))
invocation = run["invocations"][0]
if invocation.get("workingDirectory") != {"uri": base}:
    problems.append("working directory: %r" % invocation.get("workingDirectory"))
seen = set()
for result in run["results"]:
    seen.add(json.dumps(result["locations"][0]["physicalLocation"]["artifactLocation"],
                        sort_keys=True))
want = {json.dumps({"uri": "DISK1.INI", "uriBaseId": "%SRCROOT%"}, sort_keys=True),
        json.dumps({"uri": "file://" + urllib.parse.quote(work + "/BROKEN.INI")},
                   sort_keys=True)}
if seen != want:
    problems.append("locations %r, want %r" % (sorted(seen), sorted(want)))
print("\n".join(problems))
sys.exit(1 if problems else 0)
PY

# Fingerprints that survive unrelated edits: with a valid line taken out
# above them and another finding fixed, every other finding keeps its
# fingerprint though its line moved; the same rule on two equal lines gives
# two fingerprints.
cp BROKEN.INI FP.INI
"$inicheck" --batch --format=sarif FP.INI >fp-before.sarif 2>err || true
sed -e '/^LEDGER\r*$/d' -e 's/^h\r*$/H\r/' BROKEN.INI >FP.INI
long=$(printf 'X%.0s' {1..90})
printf '%s\r\n%s\r\n' "$long" "$long" >>FP.INI # two exit messages too long
"$inicheck" --batch --format=sarif FP.INI >fp-after.sarif 2>err || true
problems=$(verdict fp-after.sarif)
[[ -z $problems ]] || fail "SARIF multitool, fingerprints: $problems"
"$python" - >fp.txt 2>&1 <<'PY' || fail "fingerprints: $(cat fp.txt)"
import json, sys
def results(name):
    run = json.load(open(name))["runs"][0]
    return [(r["ruleId"], r["locations"][0]["physicalLocation"]["region"]["startLine"],
             r["partialFingerprints"]["inicheck/v1"]) for r in run["results"]]
before, after = results("fp-before.sarif"), results("fp-after.sarif")
problems = []
kept = [f for rule, line, f in before if rule != "INI205"]
moved = [(rule, line) for rule, line, f in after]
if not any(line > 12 for rule, line, f in before):
    problems.append("no finding below the line taken out")
if [f for rule, line, f in after][:len(kept)] != kept:
    problems.append("fingerprints changed: %r vs %r" % (before, after))
if len({f for rule, line, f in after}) != len(after):
    problems.append("two results share a fingerprint: %r" % after)
equal = [f for rule, line, f in after[len(kept):]]
if len(equal) < 2 or equal[-1].split(":")[0] != equal[-2].split(":")[0]:
    problems.append("the two equal lines: %r" % after[len(kept):])
print("\n".join(problems))
sys.exit(1 if problems else 0)
PY

"$python" -m json.tool out.json >/dev/null 2>json.err || fail "json.tool: $(cat json.err)"
if command -v node >/dev/null; then
  node -e 'const d = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
           if (!Array.isArray(d) || d.length !== 3) process.exit(1);' out.json ||
    fail "JSON.parse: not an array of the three files"
fi
lines=0
while IFS= read -r line; do
  printf '%s' "$line" | "$python" -m json.tool >/dev/null 2>&1 || fail "jsonl line $((lines + 1)) is not JSON"
  lines=$((lines + 1))
done <out.jsonl
((lines == 3)) || fail "jsonl: $lines lines, want 3"

if ((failures)); then exit 1; fi
echo "SarifTest: the SARIF is valid and matches the JSON; JSON and JSON Lines parse"
