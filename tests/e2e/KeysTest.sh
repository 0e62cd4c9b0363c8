# Keys as everyday terminals send them: Home, End and F1-F4 in the forms of
# tmux, screen and PuTTY, unknown sequences, an arrow whose bytes come apart,
# a lone Esc, bracketed paste and mouse clicks. Arguments: program,
# PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"

notice="Align paper in printer and make sure it is online."
# Keys that only the chooser takes, and sequences that no screen takes.
keys=(
  "1b 5b 31 7e"       # Home, ESC [ 1 ~
  "1b 5b 34 7e"       # End, ESC [ 4 ~
  "1b 5b 31 31 7e"    # PuTTY's F1, ESC [ 1 1 ~
  "1b 5b 31 34 7e"    # PuTTY's F4
)
unknown=(
  "1b 5b 39 39 7e"    # nobody's, ESC [ 9 9 ~
  "1b 5b 31 3b 35 58" # ESC [ 1 ; 5 X
  "1b 4f 6a"          # SS3 j
  "1b 5b 3f 31 3b 32 63" # a terminal's answer, ESC [ ? 1 ; 2 c
)
send_all() {
  local bytes
  for bytes in "$@"; do
    # shellcheck disable=SC2086
    e2e_keys -H $bytes
  done
}

# 1. At the printer notice ("Press Any Key") unknown sequences and a paste
# are passed over; Home is a key like any other and goes on, not Esc.
e2e_start '"$INICHECK" --printer=report.txt TWO.INI'
e2e_wait_text 15 8 "$notice"
send_all "${unknown[@]}"
e2e_keys -H 1b 5b 32 30 30 7e 41 42 1b 5b 32 30 31 7e
sleep 0.3
e2e_expect_text 15 8 "$notice"
[[ ! -s $E2E_WORK/report.txt ]] || e2e_fail "the check ran on an unknown key"
send_all "${keys[0]}"
e2e_wait_text 28 17 "2 critical errors found."
[[ $(grep -c "Critical Error Check" "$E2E_WORK/report.txt") == 1 ]] ||
  e2e_fail "the notice did not lead to exactly one check"

# 2. In the outcome dialog they neither leave it nor type anything; a paste
# is passed over too.
send_all "${keys[@]}" "${unknown[@]}"
e2e_tmux set-buffer -b e2e 'E'
e2e_tmux paste-buffer -p -b e2e -t e2e
e2e_keys -H 1b 5b 41
e2e_expect_text 28 17 "2 critical errors found."
# Esc then leaves for the chooser, whose Name field is empty.
e2e_keys Escape
e2e_wait_text 33 3 " Choose a file "
e2e_expect_text 21 5 "Name:                                    "

# 3. In the chooser: nothing of these quits or types; an arrow whose bytes
# come apart is an arrow (Up from TWO.INI, the file just checked, which
# the chooser opens on); a paste is typed into the Name field.
send_all "${keys[@]}" "${unknown[@]}"
e2e_keys Tab
e2e_keys -H 1b
sleep 0.03
e2e_keys -H 5b 41
e2e_keys Enter
e2e_wait_text 3 25 "INI File: ONE.INI"
e2e_wait_count report.txt "Critical Error Check" 2
e2e_wait_text 29 17 "1 critical error found."
e2e_keys Enter
e2e_wait_file_text report.txt "INI Summary Report"
e2e_wait_text 33 3 " Choose a file "
e2e_tmux set-buffer -b e2e "CLEAN.INI"
e2e_tmux paste-buffer -p -b e2e -t e2e
e2e_wait_text 21 5 "Name: CLEAN.INI"
# A line end in a paste is not Enter.
e2e_tmux set-buffer -b e2e $'X\r'
e2e_tmux paste-buffer -p -b e2e -t e2e
e2e_wait_text 21 5 "Name: CLEAN.INIX"
e2e_expect_text 33 3 " Choose a file "

# The mouse as the terminal reports it: a click on TWO.INI selects it, a
# double click takes it.
click() { e2e_keys -H 1b 5b 3c 30 3b "$@" 4d 1b 5b 3c 30 3b "$@" 6d; }
e2e_keys -H 1b 5b 3c 30 3b 32 33 3b 39 4d # a press without its release
click 32 33 3b 31 30                      # column 23, row 10
end=$((SECONDS + E2E_DEADLINE))
until [[ $(e2e_tmux capture-pane -p -e -t e2e | "$PANE_CELLS" |
  awk 'NR == 10 { print $22 }') == 1E ]]; do
  ((SECONDS < end)) || e2e_fail "a click did not select TWO.INI"
  sleep 0.05
done
e2e_expect_attr 22 8 30
e2e_expect_text 33 3 " Choose a file "
# Further apart than a double click.
sleep 0.5
click 32 33 3b 31 30
click 32 33 3b 31 30
e2e_wait_text 3 25 "INI File: TWO.INI"
e2e_wait_text 28 17 "2 critical errors found."
e2e_keys Escape
e2e_wait_text 33 3 " Choose a file "

# 4. A lone Esc is Esc.
e2e_keys -H 1b
e2e_wait_text 27 8 "Check Installation Complete"
e2e_keys Enter
e2e_expect_status 0
e2e_expect_restored
echo "ok ($E2E_TERM)"
