# UTF-8 file names are shown and printed in code page 437: a character that
# code page has becomes it, any other "?", a byte that is not UTF-8 stays;
# the diagnostics formats name the file in full and the gcc form shows a
# control character in a name as its glyph. Arguments: program, PaneCells,
# TERM.
source "$(dirname "$0")/TmuxHarness.sh"

mkdir "$E2E_WORK/names"
cp "$E2E_WORK/CLEAN.INI" "$E2E_WORK/names/Über-café.INI"
cp "$E2E_WORK/CLEAN.INI" "$E2E_WORK/names/€uro.INI"
cp "$E2E_WORK/CLEAN.INI" "$E2E_WORK/names/"$'\xFF'"x.INI"

e2e_start 'env -C names "$INICHECK" --printer=../report.txt'
e2e_wait_text 33 3 " Choose a file "
e2e_expect_text 21 8 " Über-café.INI "
e2e_expect_text 21 9 " ?uro.INI "
e2e_keys Tab Enter
e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
e2e_expect_text 3 25 "INI File: Über-café.INI"
e2e_keys Enter
e2e_wait_file_text report.txt "INI Summary Report"
e2e_wait_text 33 3 " Choose a file "
e2e_keys Tab Down Enter
e2e_wait_file_text report.txt "Check INI - File: ?uro.INI"
e2e_wait_text 33 3 " Choose a file "
e2e_keys Escape
e2e_wait_text 27 8 "Check Installation Complete"
e2e_keys Enter
e2e_expect_status 0
e2e_expect_restored

# The printed reports carry the code page 437 bytes, no UTF-8.
(
  export LC_ALL=C
  grep -q $'Check INI - File: \x9Aber-caf\x82.INI' "$E2E_WORK/report.txt" ||
    e2e_fail "the report does not name Über-café.INI in code page 437"
  grep -q 'Check INI - File: ?uro.INI' "$E2E_WORK/report.txt" ||
    e2e_fail "the report does not name ?uro.INI"
  ! grep -q $'\xC3' "$E2E_WORK/report.txt" || e2e_fail "UTF-8 in the report"
  # A byte that is not UTF-8 stays as it is.
  cd "$E2E_WORK/names"
  "$INICHECK" --batch --printer=- $'\xFF'x.INI >../ff.txt
  grep -q $'Check INI - File: \xFFx.INI' ../ff.txt ||
    e2e_fail "the byte FF did not stay"
) || exit 1

# Diagnostics: the file in full, the quoted name right, no line added.
cd "$E2E_WORK/names"
printf 'x\r\n' | cat - ../ONE.INI >café.ini
printf 'x\r\n' | cat - ../ONE.INI >$'bad\nname.ini'
got=$("$INICHECK" --batch --format=gcc café.ini $'bad\nname.ini') && e2e_fail "no errors found"
first=$(printf '%s\n' "$got" | grep -c '^café.ini:1:1: error: First line of café.ini is NOT a heading. \[')
[[ $first == 1 ]] || e2e_fail "gcc form: $got"
! printf '%s\n' "$got" | grep -q '^name.ini' || e2e_fail "a name added a line: $got"
printf '%s\n' "$got" | grep -q '^bad◙name.ini:1:1: error: First line of bad◙name.ini is NOT a heading. \[' ||
  e2e_fail "gcc form of a name with a line end: $got"
echo "ok ($E2E_TERM)"
