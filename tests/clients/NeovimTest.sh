#!/usr/bin/env bash
# Neovim's built-in language server client, set up with docs/guide.md's
# snippet as it stands, on an INI file in a headless Neovim: the
# diagnostics (line, column, code, message) after opening and after an edit must be
# those of a batch check of the same bytes, a hover on a heading must tell
# its rules, and completion after "[" must offer the twenty headings.
# Usage: NeovimTest.sh INICHECK_BINARY
set -euo pipefail
inicheck=$(realpath "$1")
source_tree="$(cd "$(dirname "$0")/../.." && pwd)"
for tool in nvim python3; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: no $tool"; exit 77; }
done
work=$(mktemp -d /tmp/inicheck-neovim-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/disk one"
ln -s "$inicheck" "$work/bin/inicheck"
export PATH="$work/bin:$PATH"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The init.lua lines of docs/guide.md.
awk '$0 == "<!-- neovim -->" { found = 1; next }
  found && /^```/ { if (inside) exit; inside = 1; next }
  found && inside { print }' "$source_tree/docs/guide.md" >"$work/init.lua"
[[ -s $work/init.lua ]] || fail "docs/guide.md has no block after <!-- neovim -->"
# The manual page shows the same lines.
if command -v man >/dev/null && command -v col >/dev/null; then
  page=$(MANWIDTH=100 man -l "$source_tree/docs/inicheck.1" 2>/dev/null | col -bx)
  while IFS= read -r line; do
    grep -qF -- "${line#"${line%%[! ]*}"}" <<<"$page" || fail "the manual page lacks: $line"
  done <"$work/init.lua"
fi

cd "$work/disk one"
cp "$source_tree/examples/BROKEN.INI" SETUP.INI
# What a batch check finds, "LINE:COLUMN CODE MESSAGE" a line (column 1
# for a finding without columns, whose range is its line), sorted by line.
# (status 1 only says there are findings).
findings() {
  { "$inicheck" --batch --format=json --stdin-name=SETUP.INI - || (($? == 1)); } |
    python3 -c '
import json, sys
for e in sorted(json.load(sys.stdin)[0]["errors"], key=lambda e: e["line"]):
    print("%d:%d" % (e["line"], e.get("column", 1)), e["code"], e["message"])'
}
findings <SETUP.INI >want-open.txt
# The edit: line 8, the installation type, becomes "H".
python3 -c '
import sys
lines = open("SETUP.INI", "rb").read().split(b"\r\n")
lines[7] = b"H"
sys.stdout.buffer.write(b"\r\n".join(lines))' | findings >want-edit.txt
grep -q '^8:1 INI205 ' want-open.txt || fail "the test file has no INI205 on line 8"
grep -q '^8:1 INI205 ' want-edit.txt && fail "the edit does not fix line 8"

cat >test.lua <<'LUA'
local out = {}
local function say(text) table.insert(out, text) end
local function findings(tag)
  local list = vim.diagnostic.get(0)
  table.sort(list, function(a, b) return a.lnum < b.lnum end)
  local lines = {}
  for _, d in ipairs(list) do
    if d.source ~= 'inicheck' or d.severity ~= vim.diagnostic.severity.ERROR then
      say('bad diagnostic ' .. vim.inspect(d))
    end
    table.insert(lines, (d.lnum + 1) .. ':' .. (d.col + 1) .. ' ' ..
      tostring(d.code) .. ' ' .. d.message)
  end
  vim.fn.writefile(lines, 'got-' .. tag .. '.txt')
end
local function wait_for(test)
  if not vim.wait(20000, test, 20) then say('timed out') end
end
local function has_type_finding()
  for _, d in ipairs(vim.diagnostic.get(0)) do
    if d.lnum == 7 and d.code == 'INI205' then return true end
  end
  return false
end
wait_for(function() return #vim.diagnostic.get(0) > 0 end)
findings('open')
vim.api.nvim_buf_set_lines(0, 7, 8, false, { 'H' })
wait_for(function() return not has_type_finding() end)
findings('edit')
local doc = vim.lsp.util.make_text_document_params()
local function ask(method, line, character)
  local answers = vim.lsp.buf_request_sync(0, method,
    { textDocument = doc, position = { line = line, character = character } }, 10000)
  for _, answer in pairs(answers or {}) do
    if answer.result then return answer.result end
  end
  say('no answer to ' .. method)
  return {}
end
-- Line 7 is the [TYPE] heading.
local hover = ask('textDocument/hover', 6, 2)
vim.fn.writefile(vim.split(hover.contents and hover.contents.value or '', '\n'), 'hover.txt')
vim.api.nvim_buf_set_lines(0, -1, -1, false, { '[' })
local labels = {}
for _, item in ipairs(ask('textDocument/completion', vim.api.nvim_buf_line_count(0) - 1, 1)) do
  table.insert(labels, item.label)
end
vim.fn.writefile(labels, 'completion.txt')
vim.fn.writefile(out, 'problems.txt')
vim.cmd('qall!')
LUA
timeout 120 nvim --headless -u "$work/init.lua" -i NONE -c 'luafile test.lua' SETUP.INI \
  </dev/null >nvim.out 2>&1 || fail "nvim exited with $?: $(tail -n 3 nvim.out)"
[[ ! -s problems.txt ]] || fail "nvim: $(cat problems.txt)"
for stage in open edit; do
  cmp -s "want-$stage.txt" "got-$stage.txt" ||
    fail "diagnostics after the $stage: $(diff "want-$stage.txt" "got-$stage.txt" | head -n 5)"
done
grep -q '^\*\*\[TYPE\]\*\*' hover.txt && grep -q 'INI205' hover.txt ||
  fail "hover on [TYPE]: $(head -n 3 hover.txt)"
printf '%s\n' '[TOPLINE]' '[BOTLINE]' '[TYPE]' '[SIZE]' '[DISPLAYSUB]' '[SUBS]' \
  '[AUTO]' '[CONFIG]' '[OVERWRITE]' '[HFILES]' '[360]' '[720]' '[120]' '[144]' \
  '[EXECUTE]' '[COLORS]' '[EXIT]' '[BACKUPEXT]' '[PAUSE]' '[EXITMESSAGE]' |
  cmp -s - completion.txt || fail "completion after [: $(tr '\n' ' ' <completion.txt)"

if ((failures)); then exit 1; fi
echo "NeovimTest: $(wc -l <got-open.txt) diagnostics on opening, $(wc -l <got-edit.txt) after the edit, as batch finds them; hover on [TYPE] and the twenty headings completed"
