# The screen program's printer when none is named: the print spooler only
# when it can print now (lp there, its scheduler running, a destination:
# PRINTER, LPDEST or a default one), otherwise the page viewer; never a
# refusal to start. Stand-in lp and lpstat play the spooler. Arguments:
# program, PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"
cd "$E2E_WORK"
mkdir bin
printf '#!/bin/sh\nexec cat >"%s/spooled.txt"\n' "$E2E_WORK" >bin/lp
# Answers as told by SCHEDULER and DEFAULT_DEST.
cat >bin/lpstat <<'LPSTAT'
#!/bin/sh
case $1 in
-r) echo "scheduler is ${SCHEDULER:-not running}" ;;
-d) if [ -n "$DEFAULT_DEST" ]; then
      echo "system default destination: $DEFAULT_DEST"
    else
      echo "no system default destination"
    fi ;;
esac
LPSTAT
chmod +x bin/lp bin/lpstat
mkdir nolpstat
cp bin/lp nolpstat/

# case: environment words | what must show first (spooler or viewer)
cases=(
  "PATH=$E2E_WORK/bin:/usr/bin:/bin SCHEDULER=running DEFAULT_DEST=office|spooler"
  "PATH=$E2E_WORK/bin:/usr/bin:/bin SCHEDULER=running PRINTER=office|spooler"
  "PATH=$E2E_WORK/bin:/usr/bin:/bin SCHEDULER=running LPDEST=office|spooler"
  "PATH=$E2E_WORK/bin:/usr/bin:/bin SCHEDULER=running|viewer"
  "PATH=$E2E_WORK/bin:/usr/bin:/bin PRINTER=office DEFAULT_DEST=office|viewer"
  "PATH=$E2E_WORK/nolpstat:/bin PRINTER=office|viewer"
  "PATH=/nonexistent|viewer"
)
for case in "${cases[@]}"; do
  rm -f spooled.txt
  E2E_CASE_ENV=${case%|*}
  export E2E_CASE_ENV
  e2e_start 'env -u PRINTER -u LPDEST $E2E_CASE_ENV "$INICHECK" CLEAN.INI'
  if [[ ${case##*|} == spooler ]]; then
    e2e_wait_text 15 8 "Align paper in printer and make sure it is online."
    e2e_keys Enter
    e2e_wait_file_text spooled.txt "INI Summary Report"
  else
    e2e_wait_text 35 3 "Headings Check"
    e2e_wait_row_end 25 "Page 1 of 5  12%"
    [[ ! -e spooled.txt ]] || e2e_fail "$E2E_CASE_ENV: printed to the spooler"
    e2e_keys q
  fi
  e2e_quit_from_chooser
done
echo "ok ($E2E_TERM)"
