# The interactive program refuses to start, before it draws anything, when
# it cannot read its file, would print over its own screen, or has no
# terminal.
# Arguments: program, PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"
cd "$E2E_WORK"

# Runs the program with the arguments given and checks its exit status,
# that standard output stays empty and the one line on standard error.
expect_refusal() {
  local status=$1 message=$2
  shift 2
  local got=0
  "$@" >out.txt 2>err.txt </dev/null || got=$?
  [[ $got == "$status" ]] || e2e_fail "$*: exit status $got, want $status"
  [[ ! -s out.txt ]] || e2e_fail "$*: wrote to standard output: $(cat out.txt)"
  [[ $(cat err.txt) == "$message" ]] ||
    e2e_fail "$*: standard error: $(cat err.txt)"
}

expect_refusal 2 "inicheck: INI file MISSING.INI: No such file or directory" \
  "$INICHECK" --printer=report.txt MISSING.INI
expect_refusal 64 "inicheck: the screen program checks one FILE at a time; --batch checks several
Try 'inicheck --help' for more information." \
  "$INICHECK" --printer=report.txt ONE.INI TWO.INI
if command -v setsid >/dev/null; then
  expect_refusal 6 "inicheck: terminal /dev/tty: No such device or address; try --batch" \
    setsid -w "$INICHECK" --printer=report.txt ONE.INI
fi

# In a terminal: an unknown terminal type, which leaves the printer file as
# it was, and a printer target that is the terminal itself.
printf 'old report' >report.txt
e2e_start 'env TERM=no-such-terminal "$INICHECK" --printer=report.txt ONE.INI 2>err.txt'
e2e_expect_status 25
[[ $(cat err.txt) == "inicheck: TERM 'no-such-terminal' is not known here; try --batch" ]] ||
  e2e_fail "unknown TERM: $(cat err.txt)"
e2e_expect_restored
[[ $(cat report.txt) == "old report" ]] || e2e_fail "unknown TERM: report.txt changed"

e2e_start '"$INICHECK" --printer=/dev/tty ONE.INI 2>err.txt'
e2e_expect_status 64
[[ $(cat err.txt) == "inicheck: --printer=/dev/tty is a terminal; name a file, device or |COMMAND
Try 'inicheck --help' for more information." ]] || e2e_fail "--printer=/dev/tty: $(cat err.txt)"
e2e_expect_restored

e2e_start '"$INICHECK" --printer=- ONE.INI 2>err.txt'
e2e_expect_status 64
[[ $(cat err.txt) == "inicheck: --printer=- would print over the screen; redirect it or name a file
Try 'inicheck --help' for more information." ]] || e2e_fail "--printer=-: $(cat err.txt)"
e2e_expect_restored
echo "ok ($E2E_TERM)"
