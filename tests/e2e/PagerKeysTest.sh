# The page viewer's pager keys as a terminal sends them, on a report of
# five pages (BIG.INI: 160 lines before any heading, one error each): a
# table of key, the bytes the terminal sends for it, and where the view
# goes, at 80x25, 80x24 and on a tall terminal; then the count before g
# and %, the help box, the search marks and wrap messages. Arguments:
# program, PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"
cd "$E2E_WORK"
for i in $(seq 1 160); do printf 'junk %d\r\n' "$i"; done >BIG.INI

# Whether the viewer fills a terminal taller than 25 rows (1) or stands in
# the middle of it as the other screens do (0).
tall_view=1

# The pane row of the viewer's page row $1 (0 the first) and its key line,
# on a pane of $rows rows.
page_row() {
  if ((rows > 25 && tall_view)); then
    echo $((2 + $1))
  elif ((rows > 25)); then
    echo $(((rows - 25) / 2 + 2 + $1))
  else
    echo $((2 + $1))
  fi
}
key_row() {
  if ((rows > 25 && tall_view)); then
    echo "$rows"
  elif ((rows > 25)); then
    echo $(((rows - 25) / 2 + 25))
  else
    echo "$rows"
  fi
}
# The error's line number on page row $1; empty when the row holds none.
number_at() {
  e2e_screen | sed -n "$(page_row "$1")p" |
    sed -n 's/.*in line number \([0-9]*\).*/\1/p'
}
# Sends the bytes $1 (printf escapes) as the terminal would.
send() { e2e_tmux send-keys -t e2e -l "$(printf "$1")"; }
# Waits for page row 16 to show the error of line $1.
wait_number() {
  local end=$((SECONDS + E2E_DEADLINE))
  until [[ $(number_at 16) == "$1" ]]; do
    ((SECONDS < end)) || e2e_fail "$2: page row 16 shows line '$(number_at 16)', want $1"
    sleep 0.05
  done
}

# key | bytes sent | lines the view moves (from the second screen of page 2);
# the mouse wheel as terminals report it, the program having taken the mouse.
cases=(
  "j|j|1" "k|k|-1" "Down|\033[B|1" "Down SS3|\033OB|1" "Up|\033[A|-1"
  "Enter|\r|1" "Space| |22" "f|f|22" "PgDn|\033[6~|22" "b|b|-22"
  "PgUp|\033[5~|-22" "d|d|11" "u|u|-11"
  "Wheel down|\033[<65;40;10M|3" "Wheel up|\033[<64;40;10M|-3"
  "Wheel down X10|\033[Ma(*|3"
)

for rows in 25 24 40; do
  e2e_start 'env PATH=/nonexistent "$INICHECK" BIG.INI' "$rows"
  e2e_wait_anywhere "Headings Check"
  e2e_wait_anywhere "h Help  Esc Close"
  view_rows=22
  ((rows > 25 && tall_view)) && view_rows=$((rows - 2))
  # Each case from page 2, whose 50 errors have consecutive line numbers:
  # from its top for a move on, from as far down as the move goes back.
  send "2g"
  e2e_wait_anywhere "Critical Error Check"
  base=$(number_at 16)
  [[ -n $base ]] || e2e_fail "$rows rows: no error on page row 16"
  for case in "${cases[@]}"; do
    IFS='|' read -r name bytes moves <<<"$case"
    ((moves == 22 || moves == -22)) && moves=$((moves / 22 * view_rows))
    ((moves == 11 || moves == -11)) && moves=$((moves / 11 * (view_rows / 2)))
    send "2g"
    from=$base
    if ((moves < 0)); then
      send "$(printf 'j%.0s' $(seq 1 $((-moves))))"
      from=$((base - moves))
    fi
    wait_number "$from" "$rows rows, before $name"
    send "$bytes"
    wait_number $((from + moves)) "$rows rows, $name"
  done

  # The start and the end, by each of their keys; a number before g or G
  # is a page, before % a share of the report.
  for bytes in g "<" "\033[H" "\033[1~"; do
    send "3g"
    e2e_wait_anywhere "Page 3 of 5"
    send "$bytes"
    e2e_wait_anywhere "Headings Check"
  done
  for bytes in G ">" "\033[F" "\033[4~" "100%%"; do
    send g
    e2e_wait_anywhere "Headings Check"
    send "$bytes"
    e2e_wait_row_end "$(key_row)" "5 of 5  100%"
  done
  send "4G"
  e2e_wait_anywhere "Page 4 of 5"
  send "0%%"
  e2e_wait_anywhere "Headings Check"
  send "12"
  e2e_wait_anywhere " 12  g: page 12  %: 12% of the report"
  send g
  e2e_wait_anywhere "Page 5 of 5"

  # h and F1 (as xterm sends it) show the box of every key; a key closes it.
  for bytes in h "\033OP"; do
    send "$bytes"
    e2e_wait_anywhere " Keys of the page viewer "
    e2e_expect_text 9 "$(page_row 2)" "Up, k"
    send q
    e2e_wait_anywhere "h Help  Esc Close"
    [[ $(e2e_screen) != *"Keys of the page viewer"* ]] || e2e_fail "the box stays"
  done

  # A search marks every hit in view, the current one stronger; going on
  # past the end says so.
  send g
  e2e_wait_anywhere "Headings Check"
  send "/number 1\r"
  e2e_wait_anywhere "h Help  Esc Close"
  row=$(e2e_screen | grep -n "line number 10$" | cut -d: -f1)
  [[ -n $row ]] || e2e_fail "$rows rows: the first hit is not in view"
  e2e_expect_attr 55 "$row" 1E
  e2e_expect_attr 55 $((row + 1)) 60
  e2e_expect_attr 55 $((row + 10)) 70  # line number 20: no hit
  # Back from the first hit goes round to the last, and says so.
  send "?\r"
  e2e_wait_anywhere "Search went past the start: from the end"
  e2e_wait_anywhere "line number 160"
  e2e_keys q
  e2e_wait_anywhere "166 critical errors found."
  e2e_keys Escape
  e2e_wait_anywhere " Choose a file "
  e2e_keys Escape
  e2e_wait_anywhere "Check Installation Complete"
  e2e_keys Enter
  e2e_expect_status 0
  e2e_expect_restored
done
# A large terminal is filled: at 200x60 the title is the top row, the key
# line the bottom one, and the 58 rows between hold report lines, the 80
# columns in the middle.
e2e_start 'env PATH=/nonexistent "$INICHECK" BIG.INI' 60 200
e2e_wait_anywhere "h Help  Esc Close"
e2e_expect_text 83 1 "Check INI File - Tarnwell Labs Inc."
e2e_keys 2 g
e2e_wait_anywhere "Pages 2-3 of 5"
e2e_expect_text 62 60 "↑↓ PgUp PgDn"
[[ $(e2e_screen | sed -n 3p) == *"Check INI - File: BIG.INI"* ]] ||
  e2e_fail "row 3 does not hold page 2's title"
# Page 2 is 57 lines from its first (blank) one to its rule; row 59 holds
# page 3's first line, the 58th.
[[ $(e2e_screen | sed -n 58p) == *"End of page 2"* ]] ||
  e2e_fail "row 58 does not hold the 57th report line, page 2's end"
e2e_keys j
e2e_wait_anywhere "Pages 2-3 of 5"
[[ $(e2e_screen | sed -n 59p) == *"Check INI - File: BIG.INI"* ]] ||
  e2e_fail "row 59 does not hold the 58th report line"
# Back to the 80x25 screen for the outcome dialog, in the middle.
e2e_keys q
e2e_wait_anywhere "166 critical errors found."
# (screen row 17, column 27; the screen's top left cell at row 18,
# column 61)
e2e_wait_text 87 34 "166 critical errors found."
e2e_keys Escape Escape
e2e_wait_anywhere "Check Installation Complete"
e2e_keys Enter
e2e_expect_status 0

echo "PagerKeysTest ($E2E_TERM): pager keys, counts, help box and search"
