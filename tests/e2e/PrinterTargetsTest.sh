# Where the reports go in the interactive program: standard output with
# --printer=- while the screen is on the terminal, the print spooler by
# default, and a failing printer ends the program with its error after the
# terminal is restored. Arguments: program, PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"

# Checks CLEAN.INI: the summary follows at once, then the chooser, where Esc
# ends the program, with exit status $1 (0 unless given).
check_clean_file() {
  e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
  e2e_keys Enter
  e2e_wait_gone 15 8 "Align paper in printer and make sure it is online."
  e2e_quit_from_chooser "${1:-0}"
}

(cd "$E2E_WORK" && "$INICHECK" --batch --printer=- CLEAN.INI >batch.txt) ||
  e2e_fail "batch mode failed"

e2e_start '"$INICHECK" --printer=- CLEAN.INI >reports.txt'
check_clean_file
cmp -s "$E2E_WORK/batch.txt" "$E2E_WORK/reports.txt" ||
  e2e_fail "standard output differs from batch mode's reports"

mkdir "$E2E_WORK/bin"
printf '#!/bin/sh\nexec cat >"%s/spooled.txt"\n' "$E2E_WORK" >"$E2E_WORK/bin/lp"
# A spooler whose scheduler runs and has a default destination.
printf '#!/bin/sh\ncase $1 in -r) echo "scheduler is running";; -d) echo "system default destination: office";; esac\n' >"$E2E_WORK/bin/lpstat"
chmod +x "$E2E_WORK/bin/lp" "$E2E_WORK/bin/lpstat"
e2e_start 'env PATH="$PWD/bin:$PATH" "$INICHECK" CLEAN.INI'
check_clean_file
cmp -s "$E2E_WORK/batch.txt" "$E2E_WORK/spooled.txt" ||
  e2e_fail "the print spooler did not get the reports"

if [[ -w /dev/full ]]; then
  e2e_start '"$INICHECK" --printer=/dev/full ONE.INI 2>err.txt'
  e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
  e2e_keys Enter
  e2e_expect_status 28
  [[ $(cat "$E2E_WORK/err.txt") == "inicheck: printer /dev/full: No space left on device" ]] ||
    e2e_fail "printer failure: $(cat "$E2E_WORK/err.txt")"
  e2e_expect_restored
fi
# A print command that fails is reported as soon as its job ends, after the
# summary and before the chooser: the terminal comes back, then its error
# and the I/O error's status.
e2e_start '"$INICHECK" "--printer=|cat >/dev/null; exit 3" CLEAN.INI 2>err.txt'
e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
e2e_keys Enter
e2e_expect_status 5
e2e_expect_restored
[[ $(cat "$E2E_WORK/err.txt") == "inicheck: printer |cat >/dev/null; exit 3: print command exited with status 3" ]] ||
  e2e_fail "failing print command: $(cat "$E2E_WORK/err.txt")"
echo "ok ($E2E_TERM)"
