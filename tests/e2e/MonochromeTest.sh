# /BW, and NO_COLOR set and not empty: white on black body and boxes, black
# on grey bars and window; an empty NO_COLOR leaves the colours. Arguments:
# program, PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"

e2e_start 'env NO_COLOR= "$INICHECK" --printer=report.txt ONE.INI'
e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
e2e_expect_attr 23 1 1F
e2e_keys C-c
e2e_expect_status 130

for command in '"$INICHECK" /bw --printer=report.txt ONE.INI' \
  'env NO_COLOR=1 "$INICHECK" --printer=report.txt ONE.INI'; do
  e2e_start "$command"
  e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
  e2e_expect_text 23 1 "Check INI File - Tarnwell Labs Inc."
  e2e_expect_attr 1 1 "7?"
  e2e_expect_attr 23 1 70
  e2e_expect_attr 13 25 70
  e2e_expect_attr 1 5 "0?"
  e2e_expect_attr 5 5 "7?"
  e2e_expect_attr 31 5 70
  e2e_expect_attr 13 8 "0?"
  e2e_expect_attr 15 8 0F
  e2e_expect_attr 34 9 0F

  e2e_keys Escape
  e2e_wait_text 21 8 "Program Aborted by User Depressing ESC"
  e2e_expect_attr 21 8 0F
  e2e_keys Enter
  e2e_expect_status 0
  e2e_expect_restored
done
echo "ok ($E2E_TERM)"
