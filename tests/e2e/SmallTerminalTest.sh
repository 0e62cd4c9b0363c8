# Terminal sizes: 80x24 shows the screen without its row 24 and with row 25
# on the last row; a larger terminal has the 80x25 screen in the middle; a
# smaller one shows a message with the size needed and the size now, fitted
# to the width, and no key acts on the screen the user cannot see, while
# Ctrl-C still ends the program. Arguments: program, PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"

notice="Align paper in printer and make sure it is online."
title="Check INI File - Tarnwell Labs Inc."

# 80x24: everything where it is on 80x25, only row 25 moves up to row 24.
e2e_start '"$INICHECK" --printer=report.txt ONE.INI' 24
e2e_wait_text 15 8 "$notice"
e2e_expect_text 23 1 "$title"
e2e_expect_text 3 24 "INI File: ONE.INI"
e2e_expect_attr 3 24 1F
e2e_keys Enter
e2e_wait_text 29 17 "1 critical error found."
e2e_expect_text 13 18 "To print details, press ENTER, to edit INI file press E,"

# 100x30: the same screen with 2 rows above it and 10 columns to its left.
e2e_tmux resize-window -t e2e -x 100 -y 30
e2e_wait_text 33 3 "$title"
e2e_expect_text 39 19 "1 critical error found."
e2e_expect_text 13 27 "INI File: ONE.INI"
e2e_expect_attr 11 3 "1?"

# Smaller than 80x24: the message, broken at blanks to the width.
e2e_tmux resize-window -t e2e -x 79 -y 24
e2e_wait_text 1 1 "inicheck needs a terminal of at least 80x24; this one is 79x24. Make it larger"
e2e_expect_text 1 2 "to go on; Ctrl-C quits."
e2e_tmux resize-window -t e2e -x 30 -y 10
e2e_wait_text 1 3 "30x10. Make it larger to go"
e2e_expect_text 1 1 "inicheck needs a terminal of"
e2e_expect_text 1 2 "at least 80x24; this one is"
e2e_expect_text 1 4 "on; Ctrl-C quits."
# Neither Esc nor Enter acts while the screen cannot be seen.
e2e_keys Escape
e2e_keys Enter
e2e_keys E
sleep 0.3
e2e_tmux resize-window -t e2e -x 80 -y 25
e2e_wait_text 29 17 "1 critical error found."
[[ $(grep -c "INI Summary Report" "$E2E_WORK/report.txt") == 0 ]] ||
  e2e_fail "a key acted while the terminal was too small"
e2e_tmux resize-window -t e2e -x 60 -y 20
e2e_wait_text 1 2 "60x20. Make it larger to go on; Ctrl-C quits."
e2e_keys C-c
e2e_expect_status 130
e2e_expect_restored
echo "ok ($E2E_TERM)"
