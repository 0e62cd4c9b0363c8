# A terminal of 80x24 gets the size message and nothing else; the screen
# appears in full once the terminal is 80x25. While the message shows, keys
# other than Esc are not taken, and Esc still is. Arguments: program,
# PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"

message="inicheck needs a terminal of at least 80x25; this one is 80x24. Make it larger to go on."
e2e_start '"$INICHECK" --printer=report.txt ONE.INI' 24
e2e_wait_text 1 1 "${message:0:80}"
e2e_expect_text 1 2 "${message:80}"

e2e_tmux resize-window -t e2e -x 80 -y 25
e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
e2e_expect_text 23 1 "Check INI File - Tarnwell Labs Inc."
e2e_expect_text 3 25 "INI File: ONE.INI"

e2e_tmux resize-window -t e2e -x 80 -y 24
e2e_wait_text 1 1 "${message:0:80}"
# Enter would leave the notice and start the check; it must be dropped.
e2e_keys Enter
e2e_keys Escape
e2e_tmux resize-window -t e2e -x 100 -y 30
e2e_wait_text 21 8 "Program Aborted by User Depressing ESC"
e2e_expect_text 23 1 "Check INI File - Tarnwell Labs Inc."
[[ ! -s $E2E_WORK/report.txt ]] || e2e_fail "the check ran on a dropped Enter"
e2e_keys Enter
e2e_expect_status 0
e2e_expect_restored
echo "ok ($E2E_TERM)"
