#!/usr/bin/env bash
# The gcc form read by real editors: vim's quickfix list (the default
# errorformat and ":compiler gcc") and Emacs's compilation mode must each
# list every finding, file-level ones included, at its line and, where the
# finding has one, its column.
# Usage: EditorsTest.sh INICHECK_BINARY
set -euo pipefail
inicheck=$(realpath "$1")
here="$(cd "$(dirname "$0")" && pwd)"
for tool in vim emacs python3; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: no $tool"; exit 77; }
done
work=$(mktemp -d /tmp/inicheck-editors-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Errors on lines, missing headings, and an empty file.
cp "$here/../../examples/BROKEN.INI" .
printf '[TOPLINE]\r\nMy App\r\n' >DISK1.INI
: >EMPTY.INI
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

status=0
"$inicheck" --batch --format=gcc BROKEN.INI DISK1.INI EMPTY.INI >gcc.txt || status=$?
[[ $status -eq 1 ]] || fail "exit status $status, want 1"
# What the editors must find: FILE:LINE:COLUMN of every finding (FILE:LINE
# without one), from JSON.
"$inicheck" --batch --format=jsonl BROKEN.INI DISK1.INI EMPTY.INI |
  python3 -c '
import json, sys
for line in sys.stdin:
    record = json.loads(line)
    for error in record["errors"]:
        column = ":%d" % error["column"] if "column" in error else ""
        print("%s:%d%s" % (record["file"], error["line"], column))' >want.txt || true
[[ $(wc -l <want.txt) -ge 20 ]] || fail "too few findings to test: $(wc -l <want.txt)"
grep -q '^DISK1.INI:1$' want.txt || fail "no file-level finding in the test set"
grep -q '^BROKEN.INI:16:6$' want.txt || fail "no finding past column 1 in the test set"

# vim: the quickfix list of each errorformat, one "FILE:LINE[:COLUMN]" a
# line (vim's col is 0 where there is none).
cat >qf.vim <<'VIM'
for s:setup in ['default', 'gcc']
  if s:setup == 'gcc'
    compiler gcc
  endif
  cgetfile gcc.txt
  let s:out = []
  for s:e in getqflist()
    if s:e.valid
      call add(s:out, bufname(s:e.bufnr) . ':' . s:e.lnum
            \ . (s:e.col ? ':' . s:e.col : ''))
    endif
  endfor
  call writefile(s:out, 'vim-' . s:setup . '.txt')
endfor
qall!
VIM
timeout 60 vim -es -N -u NONE -i NONE -S qf.vim </dev/null || fail "vim exited with $?"
for setup in default gcc; do
  cmp -s want.txt "vim-$setup.txt" ||
    fail "vim ($setup errorformat): $(diff want.txt "vim-$setup.txt" | head -n 5)"
done

# vim with the compiler file: ":make" on a file whose path has a blank and a
# quote checks that one file, and the quickfix list holds its findings at
# their lines, under the name vim has for the buffer.
mkdir -p "$work/bin" "$work/it's a disk"
ln -s "$inicheck" "$work/bin/inicheck"
cp BROKEN.INI "$work/it's a disk/SETUP.INI"
"$inicheck" --batch --format=jsonl "$work/it's a disk/SETUP.INI" |
  python3 -c '
import json, sys
for line in sys.stdin:
    for error in json.loads(line)["errors"]:
        print("%d" % error["line"])' >want-compiler.txt || true
cat >compiler.vim <<VIM
set runtimepath^=$here/../../editors/vim
compiler inicheck
silent make
let s:out = []
for s:e in getqflist()
  if s:e.valid && bufname(s:e.bufnr) ==# bufname('%')
    call add(s:out, s:e.lnum)
  endif
endfor
call writefile([&makeprg, len(getqflist())], 'compiler-settings.txt')
call writefile(s:out, 'vim-compiler.txt')
qall!
VIM
PATH="$work/bin:$PATH" timeout 60 vim -es -N -u NONE -i NONE -S compiler.vim \
  "$work/it's a disk/SETUP.INI" </dev/null || fail "vim (compiler file) exited with $?"
[[ -s want-compiler.txt ]] || fail "no findings to look for with the compiler file"
cmp -s want-compiler.txt vim-compiler.txt ||
  fail "vim (compiler file): $(diff want-compiler.txt vim-compiler.txt | head -n 5); settings: $(cat compiler-settings.txt 2>/dev/null)"

# Emacs: compilation mode's parse of each line, as "FILE:LINE[:COLUMN] TYPE"
# (2 is an error), or "none" for a line it does not take.
cat >compile.el <<'ELISP'
(require 'compile)
(with-temp-buffer
  (insert-file-contents "gcc.txt")
  (compilation-mode)
  (compilation--ensure-parse (point-max))
  (goto-char (point-min))
  (while (not (eobp))
    (let ((msg (get-text-property (line-beginning-position)
                                  'compilation-message)))
      (if (null msg)
          (princ "none\n")
        (let ((loc (compilation--message->loc msg)))
          (princ (format "%s:%s%s %s\n"
                         ;; A file struct is a list; its head holds the
                         ;; file name and directory.
                         (caar (compilation--loc->file-struct loc))
                         (compilation--loc->line loc)
                         (let ((col (compilation--loc->col loc)))
                           (if col (format ":%d" col) ""))
                         (compilation--message->type msg))))))
    (forward-line 1)))
ELISP
timeout 120 emacs --batch -Q -l compile.el >emacs.txt 2>emacs.err || fail "emacs exited with $?: $(cat emacs.err)"
sed 's/$/ 2/' want.txt | cmp -s - emacs.txt ||
  fail "emacs: $(sed 's/$/ 2/' want.txt | diff - emacs.txt | head -n 5)"

if ((failures)); then exit 1; fi
echo "EditorsTest: vim (two errorformats, the compiler file) and Emacs list all $(wc -l <want.txt) findings at their lines and columns"
