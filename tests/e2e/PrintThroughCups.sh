#!/usr/bin/env bash
# The "|lp" printer target end to end through a real spooler: a private
# cupsd on loopback, with its own configuration and directories, sends the
# job over IPP to an ippeveprinter that keeps every document it receives;
# the kept document must be the report, byte for byte. Nothing here touches
# the machine's own print system. Exits 77 (skipped) when these pieces are
# missing or cannot run here.
# Usage: PrintThroughCups.sh INICHECK_BINARY
set -euo pipefail
inicheck=$1
examples="$(cd "$(dirname "$0")/../../examples" && pwd)"
export PATH="$PATH:/usr/sbin:/sbin"

skip() {
  echo "SKIPPED: $*"
  exit 77
}
for tool in cupsd ippeveprinter lp lpadmin lpstat timeout; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (cups, cups-client, cups-ipp-utils)"
done

# The spooler's filters and backends run as user lp, so the tree must be
# open to it when the test runs as root.
work=$(mktemp -d /tmp/inicheck-cups-XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A free port on loopback: nothing answers a connection to it.
free_port() {
  local port
  for _ in $(seq 50); do
    port=$((20000 + RANDOM % 30000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return 0
    fi
  done
  return 1
}
# Waits up to 10 s until something listens on 127.0.0.1:$1.
wait_for_port() {
  for _ in $(seq 100); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  return 1
}

printer_port=$(free_port) || skip "no free port on loopback"
spooler_port=$(free_port) || skip "no free port on loopback"
mkdir -p "$work"/{kept,root,spool,tmp,state,cache,log}

# ippeveprinter announces itself over DNS-SD and gives up when it cannot
# reach a message bus; a private bus lets it start without the machine's.
if command -v dbus-daemon >/dev/null; then
  timeout 60 dbus-daemon --session --nofork --nopidfile \
    --address="unix:path=$work/bus" >"$work/log/dbus" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [[ -S "$work/bus" ]] && break; sleep 0.1; done
  export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/bus"
fi
timeout 60 ippeveprinter -r off -k -s 6000,6000 -n localhost -p "$printer_port" -d "$work/kept" \
  -f text/plain,application/octet-stream "inicheck test printer" >"$work/log/printer" 2>&1 &
pids+=($!)
wait_for_port "$printer_port" ||
  skip "ippeveprinter did not start: $(tail -n 3 "$work/log/printer" | tr '\n' ' ')"

cat >"$work/cupsd.conf" <<CONF
Listen 127.0.0.1:$spooler_port
Browsing Off
WebInterface No
DefaultAuthType None
LogLevel info
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$work/cups-files.conf" <<CONF
ServerRoot $work/root
RequestRoot $work/spool
TempDir $work/tmp
StateDir $work/state
CacheDir $work/cache
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
CONF
if [[ $(id -u) -eq 0 ]]; then
  printf 'User lp\nGroup lp\nSystemGroup root\n' >>"$work/cups-files.conf"
fi
timeout 60 cupsd -f -c "$work/cupsd.conf" -s "$work/cups-files.conf" >"$work/log/cupsd" 2>&1 &
pids+=($!)
wait_for_port "$spooler_port" ||
  skip "cupsd did not start: $(tail -n 3 "$work/log/cupsd" "$work/log/error_log" 2>/dev/null | tr '\n' ' ')"

export CUPS_SERVER="127.0.0.1:$spooler_port"
# A queue without a driver passes documents on unchanged. waitjob=false:
# the backend is done once the printer has taken the whole document, rather
# than polling it for the end of the (simulated) printing.
timeout 20 lpadmin -p inicheck -E -v "ipp://localhost:$printer_port/ipp/print?waitjob=false" >"$work/log/lpadmin" 2>&1 ||
  skip "lpadmin could not add the queue: $(cat "$work/log/lpadmin")"

timeout 20 "$inicheck" --batch --printer="$work/report.txt" "$examples/SETUP.INI"
status=0
timeout 20 "$inicheck" --batch "--printer=|lp -d inicheck -t SETUP.INI" "$examples/SETUP.INI" \
  >"$work/out" 2>"$work/err" || status=$?
if [[ $status -ne 0 ]]; then
  echo "FAIL: printing through lp exited with $status: $(cat "$work/err")"
  exit 1
fi

# The job is done when the spooler lists it as completed.
done=no
for _ in $(seq 200); do
  if timeout 5 lpstat -W completed -o inicheck 2>/dev/null | grep -q '^inicheck-1 '; then
    done=yes
    break
  fi
  sleep 0.1
done
if [[ $done != yes ]]; then
  echo "FAIL: the job did not complete within 20 s"
  timeout 5 lpstat -l -o inicheck || true
  tail -n 20 "$work/log/error_log" "$work/log/printer" || true
  exit 1
fi
kept=("$work"/kept/*)
if [[ ${#kept[@]} -ne 1 || ! -f ${kept[0]} ]]; then
  echo "FAIL: the printer kept ${#kept[@]} documents, want 1: ${kept[*]}"
  exit 1
fi
if ! cmp "$work/report.txt" "${kept[0]}"; then
  echo "FAIL: the printed document differs from the report"
  exit 1
fi
echo "PrintThroughCups: the spooler delivered the report byte for byte ($(wc -c <"${kept[0]}") bytes)"
