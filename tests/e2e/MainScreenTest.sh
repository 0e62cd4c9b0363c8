# The main screen and the printer notice at their places and in the colour
# scheme; Esc on the notice ends the program with the abort message and
# hands back a sane terminal. Arguments: program, PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"

e2e_start '"$INICHECK" --printer=report.txt ONE.INI'
e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
e2e_expect_text 23 1 "Check INI File - Tarnwell Labs Inc."
e2e_expect_text 3 25 "INI File: ONE.INI"
e2e_expect_text 31 5 "Analizing INI File"
e2e_expect_text 34 9 "Press Any Key"

# Title bar and status line bright white on blue, body black on grey, the
# window black on cyan with its title bright white, the box bright white on
# magenta from column 13.
e2e_expect_attr 1 1 "1?"
e2e_expect_attr 23 1 1F
e2e_expect_attr 3 25 1F
e2e_expect_attr 13 25 1F
e2e_expect_attr 1 5 "7?"
e2e_expect_attr 5 5 "3?"
e2e_expect_attr 31 5 3F
e2e_expect_attr 12 8 "3?"
e2e_expect_attr 13 8 "5?"
e2e_expect_attr 15 8 5F
e2e_expect_attr 34 9 5F
[[ $(e2e_pane_flag cursor_flag) == 0 ]] || e2e_fail "the cursor shows"

e2e_keys Escape
e2e_wait_text 21 8 "Program Aborted by User Depressing ESC"
e2e_expect_text 34 9 "Press Enter"
e2e_expect_attr 21 8 5F
e2e_keys Enter
e2e_expect_status 0
e2e_expect_restored
# Nothing is printed, or even created, before the first check.
[[ ! -e $E2E_WORK/report.txt ]] ||
  e2e_fail "the printer target was touched before the first check"
echo "ok ($E2E_TERM)"
