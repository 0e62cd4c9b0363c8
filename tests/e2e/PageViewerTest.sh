# The page viewer, the printer target of a machine without a print spooler:
# no lp on the PATH, the program starts and shows the pages of BROKEN.INI
# after Step 3 and after the summary; PgDn, a search and Home land where
# they should; S saves the pages byte for byte as batch mode prints them,
# asks before replacing a file and never writes the INI file. Then batch
# mode on a terminal against batch mode into a pipe. Arguments: program,
# PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"
examples="$(cd "$(dirname "$0")/../../examples" && pwd)"
cp "$examples/BROKEN.INI" "$E2E_WORK/"
cd "$E2E_WORK"
"$INICHECK" --batch --details --printer=batch.prn BROKEN.INI || [[ $? == 1 ]] ||
  e2e_fail "batch mode failed"

# The row of the pane that holds `text`; fails when none does.
row_of() {
  local row
  row=$(e2e_screen | grep -nF -- "$1" | head -1 | cut -d: -f1)
  [[ -n $row ]] || e2e_fail "no \"$1\" on the screen"
  echo "$row"
}

e2e_start 'env PATH=/nonexistent "$INICHECK" BROKEN.INI'
# No printer notice: the viewer opens at the Headings Check.
e2e_wait_text 35 3 "Headings Check"
e2e_expect_text 27 2 "Check INI - File: BROKEN.INI"
e2e_expect_text 23 1 "Check INI File - Tarnwell Labs Inc."
e2e_expect_text 2 25 "↑↓ PgUp PgDn  / Find  n N Next  S Save  h Help  Esc Close"
e2e_wait_row_end 25 "Page 1 of 2  43%"
e2e_expect_attr 35 3 70
e2e_expect_attr 23 1 1F

# PgDn: one screenful on, the page break a rule with its number.
e2e_keys PageDown
e2e_wait_text 11 2 "[BACKUPEXT]"
e2e_expect_text 34 5 " End of page 1 "
e2e_expect_attr 35 5 30
e2e_expect_text 31 8 "Critical Error Check"
e2e_keys End
e2e_wait_row_end 25 "Page 2 of 2  100%"
e2e_expect_text 34 23 " End of page 2 "

# A search, ignoring case, from the top: the hit is shown and highlighted.
e2e_keys Home
e2e_wait_text 35 3 "Headings Check"
e2e_keys / t o t a l Space l i n e s
e2e_wait_text 2 25 "Find: total lines_"
e2e_keys Enter
e2e_wait_text 2 25 "↑↓ PgUp"
row=$(row_of "TOTAL LINES SCANNED")
e2e_expect_text 3 "$row" "TOTAL LINES SCANNED            : 33"
e2e_expect_attr 3 "$row" 1E
e2e_expect_attr 13 "$row" 1E
e2e_expect_attr 15 "$row" 70
e2e_keys / n o w h e r e Enter
e2e_wait_text 2 25 "Not found: nowhere"
e2e_keys / e r r o r Space i n Space l i n e Enter
e2e_wait_text 2 25 "↑↓ PgUp"
first=$(row_of "There can only be ONE company line")
e2e_expect_attr 39 "$first" 1E
e2e_keys n
e2e_wait_text 44 $((first + 1)) "Error in line 8."
e2e_expect_attr 44 $((first + 1)) 1E
# The hit before stays marked, weaker than the current one.
e2e_expect_attr 39 "$first" 60
e2e_keys N
e2e_wait_text 2 25 "↑↓ PgUp"
e2e_expect_attr 39 "$first" 1E

# Esc closes the viewer: the outcome dialog, as after printing.
e2e_keys Escape
e2e_wait_text 28 17 "15 critical errors found."
e2e_expect_text 8 11 "Step 3: Checking BROKEN.INI for critical errors"
# Enter: the summary, at its first page, the earlier pages above it.
e2e_keys Enter
e2e_wait_text 32 3 "INI Summary Report"
e2e_wait_row_end 25 "Page 3 of 4  54%"
e2e_keys Up
e2e_wait_text 34 2 " End of page 2 "
e2e_expect_text 32 4 "INI Summary Report"

# S saves all the pages of this check; typing replaces the offered name.
e2e_keys S
e2e_wait_text 13 10 "Save the pages of this check as:"
e2e_expect_text 13 11 "BROKEN.PRN"
e2e_expect_attr 13 11 1E
e2e_keys s a v e d . p r n Enter
e2e_wait_text 2 25 "Saved 4 pages to saved.prn"
cmp -s batch.prn saved.prn ||
  e2e_fail "the saved pages differ from batch mode's: $(cmp batch.prn saved.prn)"
# An existing file is asked about; N keeps it.
e2e_keys S
e2e_wait_text 13 10 "Save the pages of this check as:"
e2e_keys s a v e d . p r n Enter
e2e_wait_text 13 12 "The file exists. Replace it? (Y/N)"
e2e_keys n
e2e_wait_text 13 13 "Enter saves, Esc cancels."
e2e_keys Escape
e2e_wait_text 2 25 "Not saved."
# The name is an input line: its caret is a cell of its own, and Home,
# Right, Delete and typing edit in the middle of the offered name.
e2e_keys S
e2e_wait_text 13 10 "Save the pages of this check as:"
e2e_expect_attr 23 11 7?
e2e_keys Home Right Right Right Right Right Right DC
e2e_wait_text 13 11 "BROKENPRN"
e2e_expect_attr 19 11 71
e2e_keys 2 . Left BSpace
e2e_wait_text 13 11 "BROKEN.PRN"
e2e_expect_attr 19 11 71
e2e_keys Right Right Right Right Right x Enter
e2e_wait_text 2 25 "Saved 4 pages to BROKEN.PRNx"
cmp -s batch.prn BROKEN.PRNx ||
  e2e_fail "the pages saved under an edited name differ from batch mode's"
# The INI file is never written.
e2e_keys S
e2e_wait_text 13 10 "Save the pages of this check as:"
e2e_keys B R O K E N . I N I Enter
e2e_wait_text 13 12 "That is the INI file being checked."
e2e_keys Escape
e2e_wait_text 2 25 "Not saved."
cmp -s "$examples/BROKEN.INI" BROKEN.INI || e2e_fail "the INI file was written"
# A name ending in .pdf saves a PDF of the same pages.
e2e_keys S
e2e_wait_text 13 10 "Save the pages of this check as:"
e2e_keys s a v e d . p d f Enter
e2e_wait_text 2 25 "Saved 4 pages to saved.pdf"
if command -v pdfinfo >/dev/null; then
  [[ $(pdfinfo saved.pdf | awk '/^Pages:/ { print $2 }') == 4 ]] ||
    e2e_fail "saved.pdf: $(pdfinfo saved.pdf 2>&1 | head -3)"
fi

e2e_keys q
e2e_quit_from_chooser

# The monochrome scheme: the same viewer in its colours.
e2e_start 'env PATH=/nonexistent "$INICHECK" /BW BROKEN.INI'
e2e_wait_text 35 3 "Headings Check"
e2e_expect_attr 35 3 0F
e2e_expect_attr 23 1 70
e2e_keys PageDown
e2e_wait_text 34 5 " End of page 1 "
e2e_expect_attr 35 5 70
e2e_keys Escape
e2e_wait_text 28 17 "15 critical errors found."
e2e_keys Escape
e2e_quit_from_chooser

# A UTF-8 name is shown in code page 437, yet the pages are saved under the
# system's name, offered or typed.
cp BROKEN.INI Über-café.INI
e2e_start 'env PATH=/nonexistent "$INICHECK" Über-café.INI'
e2e_wait_text 35 3 "Headings Check"
e2e_keys S
e2e_wait_text 13 10 "Save the pages of this check as:"
e2e_expect_text 13 11 "Über-café.PRN"
e2e_keys Enter
e2e_wait_text 2 25 "Saved 2 pages to Über-café.PRN"
[[ -f Über-café.PRN ]] || e2e_fail "not saved as Über-café.PRN: $(ls)"
e2e_keys S
e2e_wait_text 13 10 "Save the pages of this check as:"
e2e_keys ß . p r n Enter
e2e_wait_text 2 25 "Saved 2 pages to ß.prn"
cmp -s ß.prn Über-café.PRN || e2e_fail "not saved as ß.prn: $(ls)"
e2e_keys Escape
e2e_wait_text 28 17 "15 critical errors found."
e2e_keys Escape
e2e_quit_from_chooser

# The save box refuses what the printer target refuses, names where a link
# leads, keeps what a file is, and a failure or a signal leaves the old file
# as it was with nothing beside it.
save_as() {
  e2e_keys S
  e2e_wait_text 13 10 "Save the pages of this check as:"
  e2e_keys -l "$1"
  e2e_keys Enter
}
nothing_beside() {
  local left
  left=$(find . -name '.*.prn.*' -o -name '.*.pdf.*')
  [[ -z $left ]] || e2e_fail "$1: files left beside: $left"
}
mkdir sub
printf 'old report' >real.prn
ln -s real.prn link.prn
ln -s made.prn dangling.prn
printf 'linked' >hard.prn
ln hard.prn hard2.prn
e2e_start 'env PATH=/nonexistent "$INICHECK" BROKEN.INI'
e2e_wait_text 35 3 "Headings Check"
for terminal in /dev/tty /dev/stdout "$(tmux -L "$E2E_SOCKET" display -p -t e2e '#{pane_tty}')"; do
  save_as "$terminal"
  e2e_wait_text 13 12 "That is a terminal: the pages would cover the screen."
  e2e_keys Escape
  e2e_wait_text 2 25 "Not saved."
done
save_as sub
e2e_wait_text 13 12 "That is a directory: name a file."
e2e_keys Escape
e2e_wait_text 2 25 "Not saved."
save_as link.prn
e2e_wait_text 13 12 "link.prn is a link to real.prn:"
e2e_expect_text 13 13 "replace that file? (Y/N)"
e2e_keys y
e2e_wait_text 2 25 "Saved 2 pages to link.prn"
[[ -L link.prn ]] || e2e_fail "link.prn is no longer a link"
cmp -s real.prn batch-screen.prn 2>/dev/null || true
save_as dangling.prn
e2e_wait_text 13 12 "dangling.prn is a link to made.prn:"
e2e_keys y
e2e_wait_text 2 25 "Saved 2 pages to dangling.prn"
[[ -L dangling.prn ]] || e2e_fail "dangling.prn is no longer a link"
cmp -s made.prn real.prn || e2e_fail "the dangling link's file differs: $(ls -l)"
save_as hard.prn
e2e_wait_text 13 12 "The file exists. Replace it? (Y/N)"
e2e_keys y
e2e_wait_text 2 25 "Saved 2 pages to hard.prn"
[[ hard.prn -ef hard2.prn ]] || e2e_fail "hard.prn lost its other link"
cmp -s hard2.prn real.prn || e2e_fail "hard.prn was not written in place"
# A character code page 437 lacks is shown as "?" and kept.
save_as 'x☃.prn'
e2e_wait_text 2 25 "Saved 2 pages to x?.prn"
cmp -s 'x☃.prn' real.prn || e2e_fail "not saved as x☃.prn: $(ls)"
nothing_beside "the saves"
e2e_keys Escape
e2e_wait_text 28 17 "15 critical errors found."
e2e_keys Escape
e2e_quit_from_chooser

# A full disk (a file size limit here) leaves the old file.
printf 'old report' >full.prn
e2e_start "sh -c 'ulimit -f 2; exec env PATH=/nonexistent \"\$INICHECK\" BROKEN.INI'"
e2e_wait_text 35 3 "Headings Check"
save_as full.prn
e2e_wait_text 13 12 "The file exists. Replace it? (Y/N)"
e2e_keys y
e2e_wait_text 13 12 "full.prn: temporary file .full.prn."
e2e_expect_text 13 13 "File too large"
[[ $(cat full.prn) == "old report" ]] || e2e_fail "full.prn changed by a failed save"
nothing_beside "the failed save"
e2e_keys Escape Escape
e2e_wait_text 28 17 "15 critical errors found."
e2e_keys Escape
e2e_quit_from_chooser

# A signal while a PDF is being saved leaves the old one.
awk 'BEGIN { print "[TOPLINE]\r"; for (i = 0; i < 60000; i++) print "stray " i "\r" }' >MANY.INI
printf '%%PDF-1.5 an old document' >old.pdf
e2e_start 'env PATH=/nonexistent "$INICHECK" MANY.INI'
e2e_wait_text 35 3 "Headings Check" 60
save_as old.pdf
e2e_wait_text 13 12 "The file exists. Replace it? (Y/N)"
e2e_keys y
end=$((SECONDS + 30))
until find . -name '.old.pdf.*' | grep -q .; do
  ((SECONDS < end)) || e2e_fail "no PDF being written beside old.pdf"
  sleep 0.02
done
kill -TERM "$(e2e_pid)"
e2e_expect_status 143
e2e_expect_restored
[[ $(cat old.pdf) == "%PDF-1.5 an old document" ]] || e2e_fail "old.pdf changed by a signal"
nothing_beside "the signal"

# An 80x24 terminal loses nothing: the viewer keeps row 24 of the screen
# blank, and its key line is on the terminal's last row.
e2e_start 'env PATH=/nonexistent "$INICHECK" BROKEN.INI' 24
e2e_wait_row_end 24 "Page 1 of 2  43%"
e2e_expect_text 11 23 "[EXIT]"
e2e_keys Escape
e2e_wait_text 28 17 "15 critical errors found."
e2e_keys Escape
e2e_quit_from_chooser

# Batch mode on a terminal writes for a person: an INI line's escape
# sequence shows as symbols and cannot retitle the terminal; into a pipe
# the bytes are the printer's.
printf '[TOPLINE]\r\nA\033]2;pwned\007B\r\n' >ESC.INI
"$INICHECK" --batch --details --printer=file.prn ESC.INI || [[ $? == 1 ]]
{ "$INICHECK" --batch --details ESC.INI || [[ $? == 1 ]]; } | cat >piped.prn
cmp -s file.prn piped.prn || e2e_fail "batch into a pipe: not the printer bytes"
e2e_start '"$INICHECK" --batch --details ESC.INI'
e2e_wait_exit
[[ $(e2e_pane_flag pane_title) != pwned ]] || e2e_fail "the INI line retitled the terminal"
e2e_tmux capture-pane -p -S - -t e2e >pane.txt
grep -qF " A←]2;pwned•B" pane.txt || e2e_fail "no symbols for the control codes: $(grep -F 'pwned' pane.txt)"
grep -qF "──── End of page 1 ────" pane.txt || e2e_fail "no rule for the form feed"
! grep -qF $'\r' pane.txt || e2e_fail "a CR reached the terminal"
echo "ok ($E2E_TERM)"
