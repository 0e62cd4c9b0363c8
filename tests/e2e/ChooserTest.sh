# Started without a file, the program shows the chooser; the keys walk into a
# subdirectory and choose a file there; Esc in the outcome dialog brings the
# chooser back and the next check starts clean; Esc in the chooser ends the
# program with "Check Installation Complete". Arguments: program, PaneCells,
# TERM.
source "$(dirname "$0")/TmuxHarness.sh"
CHOOSER_DATA=$(cd "$(dirname "${BASH_SOURCE[0]}")/../data/chooser" && pwd)

mkdir "$E2E_WORK/sub" "$E2E_WORK/sub/deeper"
cp "$CHOOSER_DATA/BROKEN.INI" "$E2E_WORK/sub/SETUP.INI"
: >"$E2E_WORK/notes.txt"

e2e_start '"$INICHECK" --printer=report.txt'
e2e_wait_text 33 3 " Choose a file "
e2e_expect_text 21 5 "Name:"
e2e_expect_text 21 7 "Files:"
e2e_expect_text 42 7 "Directories:"
e2e_expect_text 21 8 " CLEAN.INI "
e2e_expect_text 21 9 " ONE.INI "
e2e_expect_text 21 10 " TWO.INI "
e2e_expect_text 21 11 "          "
e2e_expect_text 42 8 " ../ "
e2e_expect_text 42 9 " sub/ "
e2e_expect_text 21 18 "$E2E_WORK/*.INI"
e2e_expect_text 22 20 "   OK         Cancel        Help  "
e2e_expect_attr 18 3 1F
e2e_expect_attr 22 8 1E
e2e_expect_attr 25 20 4E

# The help window comes and goes without changing anything.
e2e_keys F1
e2e_wait_text 32 6 " File Load Help "
e2e_expect_text 18 7 "Enter a filename (or file mask) in the Name "
e2e_expect_text 18 12 "To change directories, TAB to the Directories"
e2e_keys x
e2e_wait_text 33 3 " Choose a file "
e2e_expect_text 21 5 "Name:                                    "

# Into "sub" from the directory list, then back to the files and Enter.
e2e_keys Tab Tab Down Enter
e2e_wait_text 21 18 "$E2E_WORK/sub/*.INI"
e2e_expect_text 21 8 " SETUP.INI "
e2e_expect_text 42 9 " deeper/ "
e2e_keys BTab Enter
e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
e2e_expect_text 3 25 "INI File: sub/SETUP.INI"
e2e_keys Enter
e2e_wait_text 28 17 "2 critical errors found."

# Esc: the chooser again, back in the current directory.
e2e_keys Escape
e2e_wait_text 33 3 " Choose a file "
e2e_expect_text 21 18 "$E2E_WORK/*.INI"
# A typed mask refilters the list; a typed name chooses the file.
e2e_keys -l '*.TXT'
e2e_keys Enter
e2e_wait_text 21 18 "$E2E_WORK/*.TXT"
e2e_expect_text 21 8 " notes.txt "
e2e_keys -l 'clean.ini'
e2e_keys Enter
e2e_wait_text 21 19 "clean.ini: No such file or directory"
e2e_keys BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace
e2e_keys -l 'CLEAN.INI'
e2e_keys Enter
# No errors: the summary is printed and the chooser comes straight back.
e2e_wait_file_text report.txt "INI Summary Report"
e2e_quit_from_chooser

# The two checks printed exactly what checking each file alone prints, so
# nothing of the first check reached the second.
(
  cd "$E2E_WORK"
  "$INICHECK" --batch --printer=- sub/SETUP.INI >batch.txt || [[ $? == 1 ]]
  "$INICHECK" --batch --printer=- CLEAN.INI >>batch.txt
) || e2e_fail "batch mode failed"
cmp -s "$E2E_WORK/batch.txt" "$E2E_WORK/report.txt" ||
  e2e_fail "the printed reports differ from batch mode's: $(diff "$E2E_WORK/batch.txt" "$E2E_WORK/report.txt" | head -20)"
echo "ok ($E2E_TERM)"
