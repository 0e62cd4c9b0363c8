# A long run loses nothing: five rounds of check, editor, print job and save
# in one run of the screen program leave it holding the same descriptors as
# after the first round, and no child process at the outcome dialog. Once
# with a print command taking the jobs, once with the page viewer and its
# save box. Arguments: program, PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"
cd "$E2E_WORK"

# A stand-in editor that writes the file anew with the same lines, so the
# errors remain and the check after it has something to read again.
cat >rewrite.sh <<'SCRIPT'
#!/bin/sh
PATH=/usr/bin:/bin  # the viewer run hides the spooler by emptying PATH
cp "$1" "$1.was" && cat "$1.was" >"$1" && rm "$1.was"
echo edited >>"$(dirname "$0")/editor.log"
SCRIPT
chmod +x rewrite.sh

# What the program holds: its descriptors' targets, one a line.
held() { ls -l "/proc/$1/fd" | awk 'NR > 1 { print $9, $10, $11 }'; }

# At the outcome dialog: the children and descriptors of round $2 of run $1.
snapshot() {
  local pid children
  pid=$(e2e_pid)
  children=$(pgrep -P "$pid" || true)
  [[ -z $children ]] ||
    e2e_fail "$1, round $2: children at the outcome dialog: $(ps -o pid,args -p "$children")"
  held "$pid" >"fds.$1.$2"
}

same_held() {
  cmp -s "fds.$1.1" "fds.$1.5" ||
    e2e_fail "$1: descriptors after round 5 differ from round 1: $(diff "fds.$1.1" "fds.$1.5")"
}

# 1. A print command takes every job.
e2e_start '"$INICHECK" "--printer=|cat >>jobs.txt" --editor="$PWD/rewrite.sh" TWO.INI'
e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
e2e_keys Enter
for round in 1 2 3 4 5; do
  e2e_wait_text 28 17 "2 critical errors found."
  e2e_wait_count jobs.txt "Critical Error Check" "$round"
  snapshot command "$round"
  e2e_keys E
  e2e_wait_count editor.log edited "$round"
done
e2e_wait_text 28 17 "2 critical errors found."
e2e_wait_count jobs.txt "Critical Error Check" 6
e2e_keys Escape
e2e_quit_from_chooser
same_held command

# 2. The page viewer: each round saves the pages under a new name.
rm -f editor.log
e2e_start 'env PATH=/nonexistent "$INICHECK" --printer=:screen --editor="$PWD/rewrite.sh" TWO.INI'
for round in 1 2 3 4 5; do
  e2e_wait_anywhere "Headings Check"
  e2e_keys S
  e2e_wait_anywhere "Save the pages of this check as:"
  e2e_keys -l "saved$round.prn"
  e2e_keys Enter
  e2e_wait_anywhere "to saved$round.prn"
  e2e_keys Escape
  e2e_wait_text 28 17 "2 critical errors found."
  snapshot viewer "$round"
  e2e_keys E
  e2e_wait_count editor.log edited "$round"
done
e2e_wait_anywhere "Headings Check"
e2e_keys Escape
e2e_wait_text 28 17 "2 critical errors found."
e2e_keys Escape
e2e_quit_from_chooser
same_held viewer
for round in 2 3 4 5; do
  cmp -s saved1.prn "saved$round.prn" || e2e_fail "saved$round.prn differs from saved1.prn"
done
echo "ok ($E2E_TERM)"
