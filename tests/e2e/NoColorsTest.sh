# A terminal without colours shows the screen as the monochrome adapter did:
# dark on a lit background in reverse video, bright text in bold, the rest
# plain. Arguments: program, PaneCells, TERM (one without colours).
source "$(dirname "$0")/TmuxHarness.sh"

e2e_start '"$INICHECK" --printer=report.txt TWO.INI'
e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
e2e_expect_attr 23 1 ddb
e2e_expect_attr 1 5 "d?r"
e2e_expect_attr 31 5 ddb
e2e_expect_attr 15 8 ddb
e2e_keys Enter
e2e_wait_text 28 17 "2 critical errors found."
e2e_expect_attr 8 7 ddr
e2e_keys Escape
e2e_wait_gone 28 17 "2 critical errors found."
e2e_quit_from_chooser
echo "ok ($E2E_TERM)"
