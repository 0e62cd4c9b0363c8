# Every signal whose default ends the program and that can be caught ends it
# with 128 + its number and hands back the terminal as the shell had it:
# SIGTERM, SIGHUP, Ctrl-C, Ctrl-\ and the rest. Ctrl-Z stops it with the
# shell's modes and fg brings the screen back, working. Arguments: program,
# PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"

notice="Align paper in printer and make sure it is online."
for case in TERM:143 HUP:129 QUIT:131 USR1:138 USR2:140 ALRM:142 VTALRM:154 \
  PROF:155 XCPU:152 PWR:158 SYS:159 TRAP:133 STKFLT:144 IO:157; do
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

e2e_start '"$INICHECK" --printer=report.txt TWO.INI'
e2e_wait_text 15 8 "$notice"
e2e_keys 'C-\'
e2e_expect_status 131
e2e_expect_restored

# Ctrl-Z in a job-control shell, then fg.
e2e_job_shell '"$INICHECK" --printer=report.txt'
e2e_start 'bash ./jobs.sh'
e2e_wait_text 33 3 " Choose a file "
e2e_keys C-z
e2e_wait_anywhere "[stopped]"
[[ $(cat "$E2E_WORK/stty.stopped") == $(cat "$E2E_WORK/stty.before") ]] ||
  e2e_fail "stopped with the tty modes changed: $(cat "$E2E_WORK/stty.stopped")"
for flag in alternate_on mouse_any_flag; do
  [[ $(e2e_pane_flag "$flag") == 0 ]] || e2e_fail "stopped with $flag set"
done
[[ $(e2e_pane_flag cursor_flag) == 1 ]] || e2e_fail "stopped with the cursor hidden"
e2e_keys -l fg
e2e_keys Enter
e2e_wait_text 33 3 " Choose a file "
e2e_expect_text 21 8 " CLEAN.INI "
[[ $(e2e_pane_flag alternate_on) == 1 ]] || e2e_fail "not back on the screen"
[[ $(e2e_pane_flag cursor_flag) == 0 ]] || e2e_fail "the cursor shows on the screen"
e2e_quit_from_chooser
echo "ok ($E2E_TERM)"
