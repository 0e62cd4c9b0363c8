# Terminal types and locales: a TERM without cursor addressing is refused
# like an unknown one, before anything reaches the printer; in a locale that
# is not UTF-8 the focus mark and the scroll arrows are ASCII, as the frames
# are. Arguments: program, PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"

# An entry of our own that has everything but cup.
mkdir "$E2E_WORK/terminfo"
printf 'nocup|a terminal without cursor addressing,\n\tam, cols#80, lines#25, clear=\\E[H\\E[2J, bel=^G,\n' \
  >"$E2E_WORK/nocup.src"
tic -o "$E2E_WORK/terminfo" "$E2E_WORK/nocup.src" ||
  e2e_fail "tic could not compile the test entry"

for type in dumb nocup; do
  rm -f "$E2E_WORK/report.txt"
  e2e_start "env TERMINFO='$E2E_WORK/terminfo' TERM=$type \"\$INICHECK\" --printer=report.txt ONE.INI 2>err.txt"
  e2e_expect_status 25
  [[ $(cat "$E2E_WORK/err.txt") == "inicheck: TERM '$type' cannot place the cursor; try --batch" ]] ||
    e2e_fail "TERM=$type: $(cat "$E2E_WORK/err.txt")"
  [[ ! -s $E2E_WORK/report.txt ]] || e2e_fail "TERM=$type: printed before refusing"
  e2e_expect_restored
done

# Enough files for the list to scroll.
mkdir "$E2E_WORK/many"
for n in 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15; do
  cp "$E2E_WORK/ONE.INI" "$E2E_WORK/many/F$n.INI"
done
e2e_start 'env -C many LANG=C LC_ALL=C "$INICHECK" --printer=../report.txt'
e2e_wait_text 18 3 "+-------------- Choose a file ---------------+"
e2e_expect_text 18 5 "|"
e2e_expect_text 20 5 ">Name:"
e2e_keys Tab End
e2e_wait_text 20 7 ">Files:"
e2e_expect_text 21 8 " F07.INI          ^"
e2e_keys Home
e2e_wait_text 21 16 " F09.INI          v"
e2e_keys Escape
e2e_wait_text 27 8 "Check Installation Complete"
e2e_keys Enter
e2e_expect_status 0
e2e_expect_restored
echo "ok ($E2E_TERM)"
