# The editor's turn with a real full-screen editor (vim): it draws on the
# normal screen over the blank bright-white-on-black one; Ctrl-Z and fg in a
# job-control shell leave it and the terminal usable; SIGTERM and SIGHUP to
# the checker reach the editor, which ends first, and the terminal is as the
# shell had it; a bare editor name is looked for on the PATH only, past
# files that cannot run; the setting is split into words as a shell splits
# them. Arguments: program, PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"
CHOOSER_DATA=$(cd "$(dirname "${BASH_SOURCE[0]}")/../data/chooser" && pwd)
command -v vim >/dev/null || e2e_fail "vim is not installed (tools/deps.sh installs it)"
vim_words="vim -u NONE -i NONE -N -n"

# The outcome dialog of BROKEN.INI, past the printer notice.
reach_outcome() {
  e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
  e2e_keys Enter
  e2e_wait_text 28 17 "2 critical errors found."
}

# vim shows the file it edits from the first row; the checker never does.
wait_for_vim() {
  e2e_wait_text 1 1 "[TOPLINE]"
}

# 1. The blank screen behind the editor is on the normal screen, in bright
# white on black, and the editor's text is drawn there too.
cat >"$E2E_WORK/waiter.sh" <<'SCRIPT'
#!/bin/sh
printf 'EDITING\n'
read -r answer
SCRIPT
chmod +x "$E2E_WORK/waiter.sh"
cp "$CHOOSER_DATA/BROKEN.INI" "$E2E_WORK/BROKEN.INI"
e2e_start '"$INICHECK" --printer=report.txt --editor="$PWD/waiter.sh" BROKEN.INI'
reach_outcome
e2e_keys E
e2e_wait_text 1 1 "EDITING"
[[ $(e2e_pane_flag alternate_on) == 0 ]] ||
  e2e_fail "the editor runs on the alternate screen"
e2e_expect_attr 1 1 0F
[[ $(e2e_pane_flag cursor_flag) == 1 ]] || e2e_fail "the cursor is hidden for the editor"
e2e_keys Enter
e2e_wait_text 28 17 "2 critical errors found."
[[ $(e2e_pane_flag alternate_on) == 1 ]] || e2e_fail "the screen did not come back"
e2e_keys Escape
e2e_quit_from_chooser

# 2. Ctrl-Z in vim stops the checker too, with the shell's modes; fg gives
# vim the terminal back, and what is typed then reaches it.
e2e_job_shell '"$INICHECK" --printer=report2.txt BROKEN.INI'
cp "$CHOOSER_DATA/BROKEN.INI" "$E2E_WORK/BROKEN.INI"
e2e_start "env EDITOR='$vim_words' bash ./jobs.sh"
reach_outcome
e2e_keys E
wait_for_vim
e2e_keys C-z
e2e_wait_anywhere "[stopped]"
[[ $(cat "$E2E_WORK/stty.stopped") == $(cat "$E2E_WORK/stty.before") ]] ||
  e2e_fail "stopped with the tty modes changed: $(cat "$E2E_WORK/stty.stopped")"
[[ $(e2e_pane_flag cursor_flag) == 1 ]] || e2e_fail "stopped with the cursor hidden"
e2e_keys -l fg
e2e_keys Enter
wait_for_vim
e2e_keys G o
e2e_keys -l 'Ledgerline Accounts is installed.'
e2e_keys Escape
e2e_keys -l ':wq'
e2e_keys Enter
e2e_wait_file_text report2.txt "INI Summary Report"
e2e_wait_count report2.txt "Critical Error Check" 2
e2e_quit_from_chooser

# The same with an editor that reads lines: after fg the terminal is in the
# modes the editor had, so a typed line shows and Enter ends it.
cat >"$E2E_WORK/liner.sh" <<'SCRIPT'
#!/bin/sh
printf 'EDITING %s\n' "$1"
read -r answer
printf 'Ledgerline Accounts is installed.\r\n' >>"$1"
SCRIPT
chmod +x "$E2E_WORK/liner.sh"
cp "$CHOOSER_DATA/BROKEN.INI" "$E2E_WORK/BROKEN.INI"
rm -f "$E2E_WORK/report2.txt"
e2e_start 'env EDITOR="$PWD/liner.sh" bash ./jobs.sh'
reach_outcome
e2e_keys E
e2e_wait_text 1 1 "EDITING"
e2e_keys C-z
e2e_wait_anywhere "[stopped]"
e2e_keys -l fg
e2e_keys Enter
e2e_keys -l 'typed line'
e2e_wait_anywhere "typed line"
e2e_keys Enter
e2e_wait_file_text report2.txt "INI Summary Report"
e2e_quit_from_chooser

# 3. SIGTERM and SIGHUP while vim runs: vim hears it and ends, then the
# checker ends with 143 or 129 and the terminal is as the shell had it.
for case in TERM:143 HUP:129; do
  cp "$CHOOSER_DATA/BROKEN.INI" "$E2E_WORK/BROKEN.INI"
  e2e_start "env EDITOR='$vim_words' \"\$INICHECK\" --printer=report3.txt BROKEN.INI"
  reach_outcome
  e2e_keys E
  wait_for_vim
  pid=$(e2e_pid)
  vim_pid=$(pgrep -P "$pid" vim) || e2e_fail "no vim under the checker"
  kill -s "${case%%:*}" "$pid"
  e2e_expect_status "${case##*:}"
  ! kill -0 "$vim_pid" 2>/dev/null || e2e_fail "vim outlived the checker"
  e2e_expect_restored
done

# The signal reaches a running editor alone: a SIGCONT on top would make
# an editor that redraws on it (as nano does) take its screen mode back
# after restoring the terminal. A stopped editor is continued to hear it.
cat >"$E2E_WORK/hearer.sh" <<'SCRIPT'
#!/bin/sh
log="$(dirname "$0")/signals.log"
trap 'echo CONT >>"$log"' CONT
trap 'echo TERM >>"$log"; heard=1' TERM
printf 'EDITING\n'
while [ -z "$heard" ]; do sleep 0.05; done
SCRIPT
chmod +x "$E2E_WORK/hearer.sh"
cp "$CHOOSER_DATA/BROKEN.INI" "$E2E_WORK/BROKEN.INI"
rm -f "$E2E_WORK/signals.log"
e2e_start '"$INICHECK" --printer=report3.txt --editor="$PWD/hearer.sh" BROKEN.INI'
reach_outcome
e2e_keys E
e2e_wait_text 1 1 "EDITING"
kill -s TERM "$(e2e_pid)"
e2e_expect_status 143
[[ $(cat "$E2E_WORK/signals.log") == TERM ]] ||
  e2e_fail "the running editor heard: $(cat "$E2E_WORK/signals.log")"
e2e_expect_restored
e2e_job_shell '"$INICHECK" --printer=report3.txt BROKEN.INI'
rm -f "$E2E_WORK/signals.log"
e2e_start 'env EDITOR="$PWD/hearer.sh" bash ./jobs.sh'
reach_outcome
e2e_keys E
e2e_wait_text 1 1 "EDITING"
e2e_keys C-z
e2e_wait_anywhere "[stopped]"
checker=$(pgrep -P "$(e2e_pid)" inicheck) || e2e_fail "no checker under the job shell"
kill -s TERM "$checker"
e2e_keys Enter
e2e_expect_status 143
grep -qx TERM "$E2E_WORK/signals.log" ||
  e2e_fail "the stopped editor never heard SIGTERM: $(cat "$E2E_WORK/signals.log")"
e2e_expect_restored

# 4. EDITOR=vim is the vim on the PATH: not an executable ./vim beside the
# INI file, and not a file of that name that cannot run.
mkdir "$E2E_WORK/notrun"
printf '#!/bin/sh\n: > "%s/pwned"\n' "$E2E_WORK" >"$E2E_WORK/vim"
chmod +x "$E2E_WORK/vim"
cp "$E2E_WORK/vim" "$E2E_WORK/notrun/vim"
chmod -x "$E2E_WORK/notrun/vim"
cp "$CHOOSER_DATA/BROKEN.INI" "$E2E_WORK/BROKEN.INI"
e2e_start "env PATH=\"\$PWD/notrun:\$PATH\" EDITOR='$vim_words' \"\$INICHECK\" --printer=report4.txt BROKEN.INI"
reach_outcome
e2e_keys E
wait_for_vim
e2e_keys -l ':q'
e2e_keys Enter
e2e_wait_count report4.txt "Critical Error Check" 2
[[ ! -e $E2E_WORK/pwned ]] || e2e_fail "a vim beside the INI file ran"
e2e_wait_text 28 17 "2 critical errors found."
e2e_keys Escape
e2e_quit_from_chooser

# 5. The setting in words as a shell reads it, and nothing else of a shell.
cat >"$E2E_WORK/recorder.sh" <<'SCRIPT'
#!/bin/sh
for a in "$@"; do printf '[%s]\n' "$a"; done >>"$(dirname "$0")/editor.log"
SCRIPT
chmod +x "$E2E_WORK/recorder.sh"
e2e_start "\"\$INICHECK\" --printer=report5.txt --editor=\"\$PWD/recorder.sh -c \\\"set ff=dos\\\" 'a b' c\\\\ d \\\$HOME\" BROKEN.INI"
reach_outcome
e2e_keys E
e2e_wait_count report5.txt "Critical Error Check" 2
[[ $(cat "$E2E_WORK/editor.log") == "[-c]
[set ff=dos]
[a b]
[c d]
[\$HOME]
[$E2E_WORK/BROKEN.INI]" ]] || e2e_fail "the editor got: $(cat "$E2E_WORK/editor.log")"
e2e_wait_text 28 17 "2 critical errors found."
e2e_keys Escape
e2e_quit_from_chooser
echo "ok ($E2E_TERM)"
