# SIGTERM, SIGHUP and Ctrl-C end the program with 143, 129 and 130 and hand
# back the terminal as the shell had it. Arguments: program, PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"

notice="Align paper in printer and make sure it is online."
for case in TERM:143 HUP:129; do
  e2e_start '"$INICHECK" --printer=report.txt ONE.INI'
  e2e_wait_text 15 8 "$notice"
  kill -s "${case%%:*}" "$(e2e_pid)"
  e2e_expect_status "${case##*:}"
  e2e_expect_restored
done

e2e_start '"$INICHECK" --printer=report.txt TWO.INI'
e2e_wait_text 15 8 "$notice"
e2e_keys Enter
e2e_wait_text 28 17 "2 critical errors found."
e2e_keys C-c
e2e_expect_status 130
e2e_expect_restored
echo "ok ($E2E_TERM)"
