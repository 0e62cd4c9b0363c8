# "E" in the outcome dialog: a stand-in editor gets the terminal and the INI
# file's full path, and its fix leads to a second, clean check; a missing
# editor is told and the file is checked again; a file name full of shell
# metacharacters runs nothing but the editor; an editor beside the program
# is found. Arguments: program, PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"
CHOOSER_DATA=$(cd "$(dirname "${BASH_SOURCE[0]}")/../data/chooser" && pwd)


# The outcome dialog of BROKEN.INI, after the printer notice when $1 is set.
reach_outcome() {
  if [[ -n ${1:-} ]]; then
    e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
    e2e_keys Enter
  fi
  e2e_wait_text 28 17 "2 critical errors found."
}


# A stand-in editor: shows its argument, waits for a line on the terminal,
# then appends the line that the file lacks. Every run is logged.
cat >"$E2E_WORK/fixer.sh" <<'SCRIPT'
#!/bin/sh
printf '%s\n' "$#:$*" >>"$(dirname "$0")/editor.log"
printf 'EDITING %s\n' "$1"
read -r answer
printf 'Ledgerline Accounts is installed.\r\n' >>"$1"
SCRIPT
# One that only logs its arguments, one per line.
cat >"$E2E_WORK/recorder.sh" <<'SCRIPT'
#!/bin/sh
for a in "$@"; do printf '[%s]\n' "$a"; done >>"$(dirname "$0")/editor.log"
SCRIPT
chmod +x "$E2E_WORK/fixer.sh" "$E2E_WORK/recorder.sh"

# 1. The editor fixes the file; the second check finds no error.
cp "$CHOOSER_DATA/BROKEN.INI" "$E2E_WORK/BROKEN.INI"
e2e_start '"$INICHECK" --printer=report.txt --editor="$PWD/fixer.sh" BROKEN.INI'
reach_outcome notice
e2e_keys E
e2e_wait_anywhere "EDITING $E2E_WORK/BROKEN.INI"
e2e_keys -l 'done'
e2e_keys Enter
# Clean now: the summary is printed and the chooser follows, with no notice.
e2e_wait_file_text report.txt "INI Summary Report"
e2e_wait_count report.txt "Critical Error Check" 2
[[ $(cat "$E2E_WORK/editor.log") == "1:$E2E_WORK/BROKEN.INI" ]] ||
  e2e_fail "the editor got: $(cat "$E2E_WORK/editor.log")"
e2e_quit_from_chooser
mkdir "$E2E_WORK/before"
cp "$CHOOSER_DATA/BROKEN.INI" "$E2E_WORK/before/BROKEN.INI"
(
  cd "$E2E_WORK/before"
  "$INICHECK" --batch --printer=- BROKEN.INI >../batch.txt || [[ $? == 1 ]]
  cd "$E2E_WORK"
  "$INICHECK" --batch --printer=- BROKEN.INI >>batch.txt
) || e2e_fail "batch mode failed"
cmp -s "$E2E_WORK/batch.txt" "$E2E_WORK/report.txt" ||
  e2e_fail "the reports differ from checking the file before and after: $(diff "$E2E_WORK/batch.txt" "$E2E_WORK/report.txt" | head -20)"

# 2. No editor anywhere: told, and the same file is checked again.
cp "$CHOOSER_DATA/BROKEN.INI" "$E2E_WORK/BROKEN.INI"
e2e_start 'env -u VISUAL -u EDITOR "$INICHECK" --printer=report2.txt BROKEN.INI'
reach_outcome notice
e2e_keys e
e2e_wait_text 27 17 "Can not find editor, E.EXE."
e2e_expect_text 29 18 "Press ENTER to continue."
e2e_expect_attr 27 17 5F
# Keys other than Enter and Esc are passed over.
e2e_keys x F2 Space
e2e_keys Enter
e2e_wait_gone 27 17 "Can not find editor, E.EXE."
e2e_wait_count report2.txt "Critical Error Check" 2
reach_outcome
e2e_expect_text 3 25 "INI File: BROKEN.INI"
e2e_keys Escape
e2e_quit_from_chooser

# 3. Shell metacharacters in the name reach the editor as one argument.
rm -f "$E2E_WORK/editor.log"
tricky='a;touch pwned;$(touch pwned2)`touch pwned3`.INI'
cp "$CHOOSER_DATA/BROKEN.INI" "$E2E_WORK/$tricky"
e2e_start '"$INICHECK" --printer=report3.txt --editor="$PWD/recorder.sh"'
e2e_wait_text 21 8 " a;touch pwned;\$(to"
e2e_keys Tab Enter
reach_outcome notice
e2e_keys E
e2e_wait_count report3.txt "Critical Error Check" 2
[[ $(cat "$E2E_WORK/editor.log") == "[$E2E_WORK/$tricky]" ]] ||
  e2e_fail "the editor got: $(cat "$E2E_WORK/editor.log")"
for f in pwned pwned2 pwned3; do
  [[ ! -e $E2E_WORK/$f ]] || e2e_fail "the file name ran a command ($f)"
done
e2e_keys Escape
e2e_quit_from_chooser

# 4. E.EXE beside the program is found when it is nowhere else.
mkdir "$E2E_WORK/bin"
cp "$INICHECK" "$(dirname "$INICHECK")/inicheck-terminal.so" "$E2E_WORK/bin/"
cp "$E2E_WORK/recorder.sh" "$E2E_WORK/bin/E.EXE"
rm -f "$E2E_WORK/editor.log"
cp "$CHOOSER_DATA/BROKEN.INI" "$E2E_WORK/BROKEN.INI"
e2e_start 'env -u VISUAL -u EDITOR bin/inicheck --printer=report4.txt BROKEN.INI'
reach_outcome notice
e2e_keys E
e2e_wait_count report4.txt "Critical Error Check" 2
[[ $(cat "$E2E_WORK/bin/editor.log") == "[$E2E_WORK/BROKEN.INI]" ]] ||
  e2e_fail "the editor beside the program got: $(cat "$E2E_WORK/bin/editor.log" 2>&1)"
reach_outcome
e2e_keys Escape
e2e_quit_from_chooser

# 5. With an E.EXE in the current directory, beside the program and on the
# PATH, the current directory's is run; without it, the one beside the
# program, before the PATH's.
mkdir "$E2E_WORK/path"
cp "$E2E_WORK/recorder.sh" "$E2E_WORK/path/E.EXE"
cp "$E2E_WORK/recorder.sh" "$E2E_WORK/E.EXE"
rm -f "$E2E_WORK"/editor.log "$E2E_WORK"/{bin,path}/editor.log
for want in . bin; do
  cp "$CHOOSER_DATA/BROKEN.INI" "$E2E_WORK/BROKEN.INI"
  e2e_start 'env -u VISUAL -u EDITOR PATH="$PWD/path:$PATH" bin/inicheck --printer=report5.txt BROKEN.INI'
  reach_outcome notice
  e2e_keys E
  e2e_wait_file_text "$want/editor.log" "[$E2E_WORK/BROKEN.INI]"
  reach_outcome
  e2e_keys Escape
  e2e_quit_from_chooser
  for dir in . bin path; do
    [[ ! -e $E2E_WORK/$dir/editor.log || $dir == "$want" ]] ||
      e2e_fail "the E.EXE in $dir ran, not the one in $want"
  done
  rm -f "$E2E_WORK/$want/editor.log" "$E2E_WORK/$want/E.EXE"
done
echo "ok ($E2E_TERM)"
