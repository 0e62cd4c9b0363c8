# Screens that repair themselves: a message another program writes on the
# terminal (as a broadcast does) goes at Ctrl-L in the viewer, the outcome
# dialog and the chooser, while the printer notice takes Ctrl-L as the key
# that goes on; the terminal's answers (OSC, DCS, APC, PM, SOS strings) and
# Alt with punctuation are no key anywhere. Arguments: program, PaneCells,
# TERM.
source "$(dirname "$0")/TmuxHarness.sh"
examples="$(cd "$(dirname "$0")/../../examples" && pwd)"
cp "$examples/BROKEN.INI" "$E2E_WORK/"
cd "$E2E_WORK"

# Writes $1 on the pane's terminal behind the program's back.
broadcast() { printf '\033[12;5H%s' "$1" >"$(e2e_pane_flag pane_tty)"; }
# Ctrl-L takes the broadcast away and leaves the text at column $1, row $2.
expect_repaired() {
  broadcast "BROADCAST MESSAGE FROM ROOT"
  e2e_wait_anywhere "BROADCAST MESSAGE FROM ROOT"
  e2e_keys C-l
  local end=$((SECONDS + E2E_DEADLINE))
  while e2e_screen | grep -qF "BROADCAST MESSAGE"; do
    ((SECONDS < end)) || e2e_fail "$3: Ctrl-L left the broadcast"
    sleep 0.05
  done
  e2e_expect_text "$1" "$2" "$4"
}

# The terminal's answers and Alt with punctuation, as bytes.
answers=(
  "1b 5d 31 31 3b 72 67 62 3a 30 30 30 30 2f 30 30 30 30 2f 30 30 30 30 07"
  "1b 5d 31 30 3b 72 67 62 3a 66 66 66 66 2f 66 66 66 66 2f 66 66 66 66 1b 5c"
  "1b 50 31 24 72 30 6d 1b 5c"
  "1b 5f 47 69 3d 31 3b 4f 4b 1b 5c"
  "1b 5e 70 6d 1b 5c"
  "1b 58 73 6f 73 1b 5c"
  "1b 2c" "1b 2e" "1b 3b" "1b 7e"
)
send_answers() {
  local bytes
  for bytes in "${answers[@]}"; do
    # shellcheck disable=SC2086
    e2e_keys -H $bytes
  done
}

# The printer notice goes on at any key, Ctrl-L too.
e2e_start '"$INICHECK" --printer=report.txt BROKEN.INI'
e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
e2e_keys C-l
e2e_wait_text 28 17 "15 critical errors found."
# The outcome dialog: repaired, and the answers neither leave nor act.
expect_repaired 28 17 "outcome dialog" "15 critical errors found."
send_answers
sleep 0.3
e2e_expect_text 28 17 "15 critical errors found."
[[ $(grep -c "INI Summary Report" report.txt) == 0 ]] ||
  e2e_fail "an answer acted in the outcome dialog"
# The chooser: repaired, and nothing of the answers is typed.
e2e_keys Escape
e2e_wait_text 33 3 " Choose a file "
send_answers
sleep 0.3
e2e_expect_text 21 5 "Name:                                    "
e2e_expect_text 33 3 " Choose a file "
expect_repaired 33 3 "chooser" " Choose a file "
e2e_quit_from_chooser

# The page viewer: repaired, its search line takes no answer as text.
e2e_start 'env PATH=/nonexistent "$INICHECK" BROKEN.INI'
e2e_wait_text 35 3 "Headings Check"
expect_repaired 35 3 "viewer" "Headings Check"
send_answers
e2e_keys /
e2e_wait_text 2 25 "Find: _"
send_answers
e2e_keys x
e2e_wait_text 2 25 "Find: x_"
e2e_keys Escape Escape
e2e_wait_text 28 17 "15 critical errors found."
e2e_keys Escape
e2e_quit_from_chooser
echo "RepairTest ($E2E_TERM): Ctrl-L repairs, terminal answers are no key"
