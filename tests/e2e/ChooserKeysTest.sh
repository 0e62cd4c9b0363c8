# The chooser's keys as the terminal sends them: Home, End, PgUp and PgDn in
# the file list, Home, End, Delete and Backspace in the Name field, Tab and
# Shift-Tab between the parts, the hot keys Alt-O, Alt-H and Alt-C, and
# letters and the mouse wheel in the file list. Each
# pass chooses a file, and the status line shows which one the keys reached.
# Arguments: program, PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"

# Twenty files, more than the nine rows of the list; each has two errors, so
# every check ends in the outcome dialog, where Esc brings the chooser back.
rm -f "$E2E_WORK"/*.INI
for i in $(seq -w 1 20); do
  cp "$E2E_DATA/TWO.INI" "$E2E_WORK/A$i.INI"
done

# Home and End as xterm sends them in the keypad mode the program sets; the
# tmux key names Home and End send tmux's own forms, ESC [1~ and ESC [4~,
# which this TERM does not list. Both are used below.
home() { e2e_tmux send-keys -t e2e -H 1b 4f 48; }
end() { e2e_tmux send-keys -t e2e -H 1b 4f 46; }

# The chooser is up; the keys $@ choose file $1 (given first). A key named
# "home" or "end" is sent as above, "wheel-up" as a turn of the mouse wheel
# over the Files list.
choose_with() {
  local want=$1
  shift
  e2e_wait_text 33 3 " Choose a file "
  local key
  for key in "$@"; do
    case $key in
    home | end) "$key" ;;
    wheel-up) e2e_tmux send-keys -t e2e -l $'\e[<64;25;10M' ;;
    *) e2e_keys "$key" ;;
    esac
  done
  e2e_wait_text 3 25 "INI File: $want"
}
# From the outcome dialog of that file back to the chooser.
back_to_chooser() {
  e2e_wait_text 28 17 "2 critical errors found."
  e2e_keys Escape
}

e2e_start '"$INICHECK" --printer=report.txt'
e2e_wait_text 33 3 " Choose a file "
e2e_expect_text 21 8 " A01.INI "
e2e_expect_text 21 16 " A09.INI "

# End: the last file; the notice comes with the first check only.
choose_with A20.INI Tab end Enter
e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
e2e_keys Enter
back_to_chooser
# Home after End: the first file again.
choose_with A01.INI Tab End Home Enter
back_to_chooser
# PgDn: one page of nine rows down.
choose_with A10.INI Tab NPage Enter
back_to_chooser
# PgUp from the last file: nine rows up.
choose_with A11.INI Tab End PPage Enter
back_to_chooser

# In the Files list letters search the names: "a1" then "7" reach A17, and
# "c", no longer Cancel there, is a letter no name begins with.
choose_with A17.INI Tab c a 1 7 Enter
back_to_chooser

# The wheel over the list, as the terminal reports it: the chooser opens on
# A17 (rows A09-A17); a turn up shows A06-A14, the selection kept in view,
# and Enter in the empty Name field takes it.
choose_with A14.INI wheel-up Enter
back_to_chooser

# The Name field: "xA05.INIz", Home and Delete take the "x", End and
# Backspace the "z"; Alt-O is the OK button.
e2e_wait_text 33 3 " Choose a file "
e2e_keys -l 'xA05.INIz'
e2e_wait_text 27 5 "xA05.INIz"
home
e2e_keys DC
end
e2e_keys BSpace
e2e_wait_text 27 5 "A05.INI  "
choose_with A05.INI M-o
back_to_chooser

# Alt-H shows the help; any key takes it away. Shift-Tab from the Name field
# goes back round to the Help button, so Enter there shows it too.
e2e_wait_text 33 3 " Choose a file "
e2e_keys M-h
e2e_wait_text 32 6 " File Load Help "
e2e_keys x
e2e_wait_text 33 3 " Choose a file "
e2e_keys BTab Enter
e2e_wait_text 32 6 " File Load Help "
e2e_keys x
e2e_wait_text 33 3 " Choose a file "
e2e_expect_text 27 5 "                                  "

# Alt-C is Cancel, which ends the program as Esc does.
e2e_quit_from_chooser 0 M-c
echo "ok ($E2E_TERM)"
