# The printer target across the ends of a session on screen: a PDF is a
# finished document holding every page printed so far when a signal ends the
# program in a dialog; each check's print job reaches the print command
# before the program waits for the user, in a process group of its own, and
# a failing job is reported at once; a closed standard output fails at the
# first page; a chooser pick that is the printer target, or is no regular
# file, is refused and the chooser stays.
# Arguments: program, PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"
cd "$E2E_WORK"
notice="Align paper in printer and make sure it is online."

pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
no_leftovers() {
  local left
  left=$(find . -name '.*.pdf.*')
  [[ -z $left ]] || e2e_fail "files left beside the PDF: $left"
}

# A signal in a dialog: the PDF holds the pages printed before it.
for case in "TWO.INI:TERM:143" "CLEAN.INI:HUP:129" "ONE.INI:INT:130"; do
  IFS=: read -r file signal status <<<"$case"
  "$INICHECK" --batch --printer=batch.pdf "$file" || [[ $? -eq 1 ]]
  printf 'old bytes' >out.pdf
  e2e_start "\"\$INICHECK\" --printer=out.pdf $file"
  e2e_wait_text 15 8 "$notice"
  [[ $(cat out.pdf) == "old bytes" ]] || e2e_fail "$file: out.pdf changed before printing"
  e2e_keys Enter
  if [[ $file == TWO.INI ]]; then
    e2e_wait_text 28 17 "2 critical errors found."
  elif [[ $file == ONE.INI ]]; then
    e2e_wait_text 29 17 "1 critical error found."
  else
    e2e_wait_text 33 3 " Choose a file "
  fi
  kill -s "$signal" "$(e2e_pid)"
  e2e_expect_status "$status"
  e2e_expect_restored
  [[ $(pages out.pdf) == "$(pages batch.pdf)" ]] ||
    e2e_fail "$file, SIG$signal: out.pdf has '$(pages out.pdf)' pages, want $(pages batch.pdf)"
  no_leftovers
done

# One print job per check, in its own process group; a failed job ends the
# program before the next dialog.
mkdir bin
cat >bin/lp <<EOF
#!/bin/sh
ps -o pgid= -p \$\$ | tr -d ' ' >>'$E2E_WORK/pgids'
cat >>'$E2E_WORK/spooled.txt'
echo job >>'$E2E_WORK/jobs'
exit \${LP_EXIT:-0}
EOF
chmod +x bin/lp
e2e_start 'env PATH="$PWD/bin:$PATH" "$INICHECK" "--printer=|lp" TWO.INI'
e2e_wait_text 15 8 "$notice"
e2e_keys Enter
e2e_wait_text 28 17 "2 critical errors found."
e2e_wait_count jobs job 1
[[ $(head -1 pgids) != "$(ps -o pgid= -p "$(e2e_pid)" | tr -d ' ')" ]] ||
  e2e_fail "the print command runs in the program's process group"
e2e_keys Enter
e2e_quit_from_chooser
e2e_wait_count jobs job 2
"$INICHECK" --batch --details --printer=batch.txt TWO.INI || [[ $? -eq 1 ]]
cmp -s batch.txt spooled.txt || e2e_fail "the jobs' bytes differ from the pages"

e2e_start 'env LP_EXIT=1 PATH="$PWD/bin:$PATH" "$INICHECK" "--printer=|lp" TWO.INI 2>err.txt'
e2e_wait_text 15 8 "$notice"
e2e_keys Enter
e2e_expect_status 5
[[ $(cat err.txt) == "inicheck: printer |lp: print command exited with status 1" ]] ||
  e2e_fail "failed job: $(cat err.txt)"
e2e_expect_restored

# A print command still running a second after its job is shown waiting;
# Esc ends its process group and the run ends as a failed print command.
stuck='|echo $$ >stuck.pid; cat >/dev/null; sleep 61'
e2e_start "\"\$INICHECK\" '--printer=$stuck' TWO.INI 2>err.txt"
e2e_wait_text 15 8 "$notice"
e2e_keys Enter
e2e_wait_anywhere "Waiting for the print command to finish"
e2e_wait_anywhere "Esc stops it"
e2e_keys Escape
e2e_expect_status 5
[[ $(cat err.txt) == "inicheck: printer $stuck: print command stopped with Esc before it finished" ]] ||
  e2e_fail "stopped print command: $(cat err.txt)"
e2e_expect_restored
kill -0 -- "-$(cat stuck.pid)" 2>/dev/null &&
  e2e_fail "the stopped print command's process group still runs"

# One that finishes by itself takes the message away again.
e2e_start "\"\$INICHECK\" '--printer=|cat >/dev/null; sleep 2' TWO.INI"
e2e_wait_text 15 8 "$notice"
e2e_keys Enter
e2e_wait_anywhere "Waiting for the print command to finish"
e2e_wait_text 28 17 "2 critical errors found."
e2e_screen | grep -qF "Waiting for the print command" &&
  e2e_fail "the waiting message stays after the command ended"
e2e_keys Escape
e2e_quit_from_chooser

# A signal while a job is open ends the print command before its input
# closes: the stand-in never sees the end of a cut-off report.
awk 'BEGIN { print "[TOPLINE]\r"; for (i = 0; i < 200000; i++) print "stray " i "\r" }' >MANY.INI
rm -f started seen
e2e_start "\"\$INICHECK\" '--printer=|echo >started; sleep 2; cat >got; echo eof >seen' MANY.INI"
e2e_wait_text 15 8 "$notice"
e2e_keys Enter
e2e_wait_file_text started ""
sleep 0.3
kill -TERM "$(e2e_pid)"
e2e_expect_status 143
e2e_expect_restored
sleep 2.5
[[ ! -e seen ]] || e2e_fail "the print command saw the end of a cut-off job"

# A closed standard output is no way onto the screen: the first page fails.
e2e_start '"$INICHECK" --printer=- ONE.INI >&- 2>err.txt'
e2e_wait_text 15 8 "$notice"
e2e_keys Enter
e2e_expect_status 9
[[ $(cat err.txt) == "inicheck: printer -: Bad file descriptor" ]] ||
  e2e_fail "closed standard output: $(cat err.txt)"
e2e_expect_restored

# The chooser neither offers nor takes what it cannot check safely.
cp ONE.INI OUT.INI
mkfifo FIFO.INI
e2e_start '"$INICHECK" --printer=OUT.INI'
e2e_wait_text 33 3 " Choose a file "
e2e_screen | grep -q FIFO.INI && e2e_fail "the chooser offers a FIFO"
e2e_keys F I F O . I N I Enter
e2e_wait_text 21 19 "FIFO.INI: not a regular file"
e2e_keys BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace O U T . I N I Enter
e2e_wait_text 13 8 "This file is the printer target: pick another INI file"
e2e_keys x
e2e_wait_gone 13 8 "This file is the printer target: pick another INI file"
e2e_quit_from_chooser
cmp -s ONE.INI OUT.INI || e2e_fail "OUT.INI was written over"
echo "ok ($E2E_TERM)"
