# The hard ways out: SIGTERM, SIGHUP and SIGINT in the file chooser and while
# a check waits for its file end the program with 143, 129 and 130 and give
# the terminal back; an editor that is killed or crashes hands the terminal
# back and the file is checked again; a print command that stops reading
# ends the program with EPIPE (32), the terminal restored. In a build with
# AddressSanitizer, ten checks through the chooser end with status 0, so
# LeakSanitizer found nothing. Arguments: program, PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"

signals=(TERM:143 HUP:129 INT:130)



# 1. In the chooser.
for case in "${signals[@]}"; do
  e2e_start '"$INICHECK" --printer=report.txt'
  e2e_wait_text 33 3 " Choose a file "
  kill -s "${case%%:*}" "$(e2e_pid)"
  e2e_expect_status "${case##*:}"
  e2e_expect_restored
done

# 2. While the file is checked: the screen program takes only regular files,
# so the file is a long one, and the signal comes while it is read or checked
# (or, on a fast machine, in the outcome dialog just after).
awk 'BEGIN { printf "[TOPLINE]\r\n"; for (i = 0; i < 400000; i++) printf "A line past the title line\r\n" }' >"$E2E_WORK/WAIT.INI"
for case in "${signals[@]}"; do
  e2e_start '"$INICHECK" --printer=report.txt WAIT.INI'
  e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
  e2e_keys Enter
  e2e_wait_gone 15 8 "Align paper in printer and make sure it is online."
  kill -s "${case%%:*}" "$(e2e_pid)"
  e2e_expect_status "${case##*:}"
  e2e_expect_restored
done

# 3. Editors that die: killed outright, and crashing.
printf '#!/bin/sh\nkill -KILL $$\n' >"$E2E_WORK/killed.sh"
printf '#!/bin/sh\nkill -SEGV $$\n' >"$E2E_WORK/crashing.sh"
chmod +x "$E2E_WORK/killed.sh" "$E2E_WORK/crashing.sh"
for editor in killed crashing; do
  rm -f "$E2E_WORK/report.txt"
  e2e_start "\"\$INICHECK\" --printer=report.txt --editor=\"\$PWD/$editor.sh\" TWO.INI"
  e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
  e2e_keys Enter
  e2e_wait_text 28 17 "2 critical errors found."
  e2e_keys E
  # The file is checked again, and the dialog comes back on a full screen.
  e2e_wait_count report.txt "Critical Error Check" 2
  e2e_wait_text 28 17 "2 critical errors found."
  e2e_expect_text 23 1 "Check INI File - Tarnwell Labs Inc."
  e2e_keys Escape
  e2e_quit_from_chooser
done

# 4. A print command that stops reading: the error list of MANY.INI is far
# larger than a pipe holds, so a write fails with EPIPE.
{
  printf '[TOPLINE]\r\n'
  for ((i = 0; i < 20000; i++)); do printf 'stray line %d\r\n' "$i"; done
} >"$E2E_WORK/MANY.INI"
e2e_start '"$INICHECK" "--printer=|head -c 100 >/dev/null" MANY.INI 2>err.txt'
e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
e2e_keys Enter
e2e_expect_status 32
e2e_expect_restored
[[ $(cat "$E2E_WORK/err.txt") == "inicheck: printer |head -c 100 >/dev/null: Broken pipe" ]] ||
  e2e_fail "standard error: $(cat "$E2E_WORK/err.txt")"

# 5. Memory over many checks, where a leak check is built in.
if ldd "$INICHECK" | grep -q libasan || nm "$INICHECK" 2>/dev/null | grep -q __asan_init; then
  rm -f "$E2E_WORK/report.txt"
  e2e_start '"$INICHECK" --printer=report.txt'
  for round in 1 2 3 4 5; do
    e2e_wait_text 33 3 " Choose a file "
    e2e_keys -l 'CLEAN.INI'
    e2e_keys Enter
    if ((round == 1)); then
      e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
      e2e_keys Enter
    fi
    # Each check of these files prints one page of its error list.
    e2e_wait_count report.txt "Critical Error Check" $((2 * round - 1))
    e2e_wait_text 33 3 " Choose a file "
    e2e_keys -l 'TWO.INI'
    e2e_keys Enter
    e2e_wait_text 28 17 "2 critical errors found."
    e2e_wait_count report.txt "Critical Error Check" $((2 * round))
    e2e_keys Escape
  done
  e2e_quit_from_chooser
else
  echo "not an AddressSanitizer build: the leak run is left to the sanitizer build"
fi
echo "ok ($E2E_TERM)"
