#!/usr/bin/env bash
# Emacs with eglot, set up with docs/guide.md's snippet as it stands, on an
# INI file in batch mode: the diagnostics flymake shows (line, column,
# code, message) after opening and after an edit must be those of a batch check
# of the same bytes, a character beyond ASCII included (the file is code
# page 437).
# Usage: EglotTest.sh INICHECK_BINARY
set -euo pipefail
inicheck=$(realpath "$1")
source_tree="$(cd "$(dirname "$0")/../.." && pwd)"
for tool in emacs python3; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: no $tool"; exit 77; }
done
# eglot ships with Emacs 29; before that it is Debian's elpa-eglot, which
# the site start-up file puts on the load path.
emacs --batch --eval "(unless (require 'eglot nil t) (kill-emacs 1))" 2>/dev/null ||
  { echo "SKIPPED: no eglot"; exit 77; }
work=$(mktemp -d /tmp/inicheck-eglot-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/disk one"
ln -s "$inicheck" "$work/bin/inicheck"
export PATH="$work/bin:$PATH"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

awk '$0 == "<!-- eglot -->" { found = 1; next }
  found && /^```/ { if (inside) exit; inside = 1; next }
  found && inside { print }' "$source_tree/docs/guide.md" >"$work/setup.el"
[[ -s $work/setup.el ]] || fail "docs/guide.md has no block after <!-- eglot -->"
# The manual page shows the same lines.
if command -v man >/dev/null && command -v col >/dev/null; then
  page=$(MANWIDTH=100 man -l "$source_tree/docs/inicheck.1" 2>/dev/null | col -bx)
  while IFS= read -r line; do
    grep -qF -- "${line#"${line%%[! ]*}"}" <<<"$page" || fail "the manual page lacks: $line"
  done <"$work/setup.el"
fi

cd "$work/disk one"
# The example, and a [SUBS] name with an accented letter (82h, "é" in code
# page 437), which names may not hold.
{ cat "$source_tree/examples/BROKEN.INI"; printf '[SUBS]\r\nCAF\x82\r\n'; } >SETUP.INI
# What a batch check finds, "LINE:COLUMN CODE MESSAGE" a line (column 1
# for a finding without columns, whose range is its line), sorted by line
# (status 1 only says there are findings).
findings() {
  { "$inicheck" --batch --format=json --stdin-name=SETUP.INI - || (($? == 1)); } |
    python3 -c '
import json, sys
for e in sorted(json.load(sys.stdin)[0]["errors"], key=lambda e: e["line"]):
    print("%d:%d" % (e["line"], e.get("column", 1)), e["code"], e["message"])'
}
findings <SETUP.INI >want-open.txt
python3 -c '
import sys
lines = open("SETUP.INI", "rb").read().split(b"\r\n")
lines[7] = b"H"
sys.stdout.buffer.write(b"\r\n".join(lines))' | findings >want-edit.txt
grep -q ' INI301 .*position 4' want-open.txt || fail "no finding of the accented name to test"
grep -q '^8:1 INI205 ' want-edit.txt && fail "the edit does not fix line 8"

cat >test.el <<'ELISP'
(load (expand-file-name "../setup.el"))
(require 'eglot)
(defun inicheck-test-lines ()
  "The diagnostics flymake shows, as LINE:COLUMN CODE MESSAGE by line."
  (let (lines)
    (dolist (d (flymake-diagnostics))
      (let ((text (flymake-diagnostic-text d)))
        (push (cons (save-excursion
                      (goto-char (flymake-diagnostic-beg d))
                      (format "%d:%d" (line-number-at-pos)
                              (1+ (- (point) (line-beginning-position)))))
                    (if (string-match "\\[\\(INI[0-9]+\\)\\]: \\(.*\\)" text)
                        (concat (match-string 1 text) " " (match-string 2 text))
                      (concat "unread " text)))
              lines)))
    (mapconcat (lambda (l) (format "%s %s\n" (car l) (cdr l)))
               (sort lines (lambda (a b) (< (string-to-number (car a))
                                            (string-to-number (car b)))))
               "")))
(defun inicheck-test-wait (done)
  (let ((n 0))
    (while (and (< n 400) (not (funcall done)))
      (accept-process-output nil 0.05)
      (setq n (1+ n)))))
(defun inicheck-test-write (name)
  (let ((text (inicheck-test-lines)))
    (with-temp-file name (insert text))))
(find-file "SETUP.INI")
;; eglot-ensure connects after the command that opened the file.
(run-hooks 'post-command-hook)
(inicheck-test-wait (lambda () (flymake-diagnostics)))
(inicheck-test-write "got-open.txt")
(goto-char (point-min))
(forward-line 7)
(delete-region (point) (line-end-position))
(insert "H")
(inicheck-test-wait
 (lambda () (not (string-match-p "^8:1 INI205" (inicheck-test-lines)))))
(inicheck-test-write "got-edit.txt")
(princ (format "mode %s, coding %s\n" major-mode buffer-file-coding-system))
ELISP
timeout 120 emacs --batch -l test.el >emacs.out 2>&1 || fail "emacs exited with $?: $(tail -n 3 emacs.out)"
grep -q '^mode inicheck-mode, coding cp437-dos' emacs.out ||
  fail "the buffer is not the mode and coding of docs/guide.md: $(tail -n 2 emacs.out)"
for stage in open edit; do
  cmp -s "want-$stage.txt" "got-$stage.txt" ||
    fail "flymake after the $stage: $(diff "want-$stage.txt" "got-$stage.txt" | head -n 5)"
done

if ((failures)); then exit 1; fi
echo "EglotTest: flymake shows $(wc -l <got-open.txt) diagnostics on opening and $(wc -l <got-edit.txt) after the edit, as batch finds them"
