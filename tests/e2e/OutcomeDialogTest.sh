# A file with two critical errors: the three steps announce themselves, the
# outcome dialog shows the count, keys other than its four are ignored, and
# Enter prints the summary as details after the two reports, byte for byte
# what batch mode prints. Arguments: program, PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"

e2e_start '"$INICHECK" --printer=report.txt TWO.INI'
e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
e2e_keys Enter
e2e_wait_text 28 17 "2 critical errors found."
e2e_expect_text 13 18 "To print details, press ENTER, to edit INI file press E,"
e2e_expect_text 22 19 "or press ESC to go to file dialog box."
e2e_expect_text 8 7 "Step 1: Reading TWO.INI into memory."
e2e_expect_text 8 9 "Step 2: Checking TWO.INI for headings"
e2e_expect_text 8 11 "Step 3: Checking TWO.INI for critical errors"
e2e_expect_attr 28 17 5F
e2e_expect_attr 10 17 "5?"
e2e_expect_attr 8 7 30
e2e_wait_file_text report.txt "NUMBER OF CRITICAL ERRORS FOUND: 2"
if grep -q "INI Summary Report" "$E2E_WORK/report.txt"; then
  e2e_fail "the summary was printed before Enter"
fi

# None of these is Enter, Esc or E: had one been taken, the summary would be
# missing (Esc, E) or printed twice.
e2e_keys x
e2e_keys F1
e2e_keys Tab
e2e_keys Space
e2e_keys Up
e2e_keys q
e2e_keys Enter
e2e_wait_file_text report.txt "INI Summary Report"
e2e_wait_gone 28 17 "2 critical errors found."

# The chooser follows; Esc there ends the program.
e2e_quit_from_chooser

(cd "$E2E_WORK" && "$INICHECK" --batch --details --printer=- TWO.INI >batch.txt) ||
  [[ $? == 1 ]] || e2e_fail "batch mode failed"
cmp -s "$E2E_WORK/batch.txt" "$E2E_WORK/report.txt" ||
  e2e_fail "the printed reports differ from batch mode's: $(diff "$E2E_WORK/batch.txt" "$E2E_WORK/report.txt" | head -20)"
echo "ok ($E2E_TERM)"
