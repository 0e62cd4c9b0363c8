# Sourced by the end-to-end scripts: runs the real program in a tmux pane of
# a fixed size with TERM pinned, sends keys, reads the screen back.
#
# Usage in a script: source this file with the program, the PaneCells tool
# and the TERM to use as $1 $2 $3; then
#   e2e_start 'cmd'      run "cmd" (shell words; $INICHECK is the program) in
#                        $E2E_WORK, in a fresh 80x25 pane
#   e2e_wait_text C R T  wait until text T stands at column C, row R
#   e2e_wait_anywhere T  wait until text T stands anywhere on the screen
#   e2e_keys K...        tmux send-keys
#   e2e_expect_attr C R A  the cell's PC attribute as PaneCells prints it
#   e2e_wait_exit        wait for the program to end; sets E2E_STATUS
#   e2e_expect_restored  the terminal is as the shell had it
# Every wait polls with a deadline; nothing sleeps for a fixed time.

set -euo pipefail
export LC_ALL=C.UTF-8

INICHECK=$(realpath "$1")
PANE_CELLS=$(realpath "$2")
E2E_TERM=${3:-xterm-256color}
E2E_DATA=$(cd "$(dirname "${BASH_SOURCE[0]}")/../data/e2e" && pwd)
E2E_DEADLINE=${E2E_DEADLINE:-10}

command -v tmux >/dev/null || {
  echo "tmux is not installed (tools/deps.sh installs it)" >&2
  exit 1
}
unset TMUX
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/inicheck-e2e.XXXXXX")
E2E_RUN=0
E2E_SOCKET="inicheck-e2e-$$-0"
cp "$E2E_DATA"/*.INI "$E2E_WORK"/

e2e_tmux() { tmux -L "$E2E_SOCKET" -f /dev/null "$@"; }

e2e_cleanup() {
  e2e_tmux kill-server 2>/dev/null || true
  rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

e2e_screen() { e2e_tmux capture-pane -p -t e2e; }

e2e_fail() {
  echo "FAIL ($E2E_TERM): $*" >&2
  echo "--- screen:" >&2
  e2e_screen >&2 || true
  echo "---" >&2
  exit 1
}

# Starts a new pane running the shell words in $1 (in $E2E_WORK); the pane is
# $2 rows high (25 unless given) and $3 columns wide (80 unless given). The program's pid goes to pid, its exit
# status to status, and stty -g before and after to stty.before/after.
e2e_start() {
  local command=$1 rows=${2:-25} cols=${3:-80}
  # Each run gets its own server: a new one on the socket of a server that
  # is still shutting down would go down with it.
  e2e_tmux kill-server 2>/dev/null || true
  E2E_RUN=$((E2E_RUN + 1))
  E2E_SOCKET="inicheck-e2e-$$-$E2E_RUN"
  rm -f "$E2E_WORK"/{pid,status,stty.before,stty.after}
  printf 'echo $$ > pid\nexec %s\n' "$command" >"$E2E_WORK/cmd.sh"
  cat >"$E2E_WORK/run.sh" <<EOF
cd '$E2E_WORK' || exit 1
export TERM='$E2E_TERM' LANG=C.UTF-8 LC_ALL=C.UTF-8 INICHECK='$INICHECK'
stty -g > stty.before
# Ctrl-C and Ctrl-\ reach this shell too; it must live on to record the
# status.
trap 'true' INT QUIT
sh ./cmd.sh
echo \$? > status.new
stty -g > stty.after
mv status.new status
printf '[exited]\n'
exec sleep 600
EOF
  e2e_tmux new-session -d -s e2e -x "$cols" -y "$rows" "sh '$E2E_WORK/run.sh'"
}

# The text of `length` characters at column $1, row $2 of the pane.
e2e_text_at() {
  local col=$1 row=$2 length=$3 line
  line=$(e2e_screen | sed -n "${row}p")
  printf '%s' "${line:col-1:length}"
}

e2e_wait_text() {
  local col=$1 row=$2 text=$3 seconds=${4:-$E2E_DEADLINE}
  local end=$((SECONDS + seconds))
  while [[ $(e2e_text_at "$col" "$row" "${#text}") != "$text" ]]; do
    ((SECONDS < end)) || e2e_fail "no \"$text\" at column $col, row $row"
    # Once the program has ended the screen will not change any more.
    [[ ! -f $E2E_WORK/status ]] ||
      e2e_fail "ended (status $(cat "$E2E_WORK/status")) without \"$text\" at column $col, row $row"
    sleep 0.05
  done
}

# Waits until row $1 of the 80-column screen (in the middle of a wider pane)
# ends with the text $2 and one blank, as the viewer's key line does.
e2e_wait_row_end() {
  local left=$((($(e2e_pane_flag pane_width) - 80) / 2))
  e2e_wait_text $((left + 80 - ${#2})) "$1" "$2"
}

# Waits until the text at column $1, row $2 is no longer $3.
e2e_wait_gone() {
  local col=$1 row=$2 text=$3 end=$((SECONDS + E2E_DEADLINE))
  while [[ $(e2e_text_at "$col" "$row" "${#text}") == "$text" ]]; do
    ((SECONDS < end)) || e2e_fail "\"$text\" stays at column $col, row $row"
    sleep 0.05
  done
}

# Waits until the fixed text $1 stands anywhere on the screen.
e2e_wait_anywhere() {
  local end=$((SECONDS + E2E_DEADLINE))
  until e2e_screen | grep -qF -- "$1"; do
    ((SECONDS < end)) || e2e_fail "no \"$1\" on the screen"
    sleep 0.05
  done
}

# Writes $E2E_WORK/jobs.sh, a shell with job control that runs the shell
# words $1 (run it with e2e_start 'bash ./jobs.sh'). Each time they stop,
# it saves stty -g in stty.stopped, shows "[stopped]" and runs fg on the
# next line typed, as a user would; it ends with their status.
e2e_job_shell() {
  cat >"$E2E_WORK/jobs.sh" <<EOF
set -m
$1
status=\$?
while [ "\$status" = 148 ]; do
  stty -g >stty.stopped
  echo "[stopped]"
  read -r line
  fg
  status=\$?
done
exit "\$status"
EOF
}

e2e_expect_text() {
  local col=$1 row=$2 text=$3 got
  got=$(e2e_text_at "$col" "$row" "${#text}")
  [[ $got == "$text" ]] ||
    e2e_fail "column $col, row $row: want \"$text\", got \"$got\""
}

e2e_keys() { e2e_tmux send-keys -t e2e "$@"; }

# Waits until file $1 (in $E2E_WORK) contains the fixed text $2.
e2e_wait_file_text() {
  local file=$E2E_WORK/$1 text=$2 end=$((SECONDS + E2E_DEADLINE))
  until [[ -f $file ]] && grep -qF -- "$text" "$file"; do
    ((SECONDS < end)) || e2e_fail "$1 never holds \"$text\""
    sleep 0.05
  done
}

e2e_wait_exit() {
  local end=$((SECONDS + E2E_DEADLINE))
  until [[ -f $E2E_WORK/status ]]; do
    ((SECONDS < end)) || e2e_fail "the program did not end"
    sleep 0.05
  done
  E2E_STATUS=$(cat "$E2E_WORK/status")
}

e2e_expect_status() {
  e2e_wait_exit
  [[ $E2E_STATUS == "$1" ]] || e2e_fail "exit status $E2E_STATUS, want $1"
}

e2e_pid() {
  local end=$((SECONDS + E2E_DEADLINE))
  until [[ -s $E2E_WORK/pid ]]; do
    ((SECONDS < end)) || e2e_fail "the program did not start"
    sleep 0.05
  done
  cat "$E2E_WORK/pid"
}

# The cell at column $1, row $2 must look like PC attribute $3 ("5F"; a blank
# cell shows "5?", see PaneCells.cpp).
e2e_expect_attr() {
  local col=$1 row=$2 want=$3 got
  got=$(e2e_tmux capture-pane -p -e -t e2e | "$PANE_CELLS" |
    awk -v row="$row" -v col="$col" 'NR == row { print $col }')
  [[ $got == "$want" ]] ||
    e2e_fail "attribute at column $col, row $row: want $want, got $got"
}

e2e_pane_flag() { e2e_tmux display -p -t e2e "#{$1}"; }

# After the program ended: the tty modes are exactly those before it, the
# cursor shows, and the normal screen, keypad and mouse modes are back.
e2e_expect_restored() {
  local end=$((SECONDS + E2E_DEADLINE))
  until e2e_screen | grep -qx '\[exited\]'; do
    ((SECONDS < end)) || e2e_fail "the shell's screen did not come back"
    sleep 0.05
  done
  [[ $(cat "$E2E_WORK/stty.after") == $(cat "$E2E_WORK/stty.before") ]] ||
    e2e_fail "tty modes changed: $(cat "$E2E_WORK/stty.before") -> $(cat "$E2E_WORK/stty.after")"
  local flag
  for flag in alternate_on mouse_any_flag keypad_flag keypad_cursor_flag; do
    [[ $(e2e_pane_flag "$flag") == 0 ]] || e2e_fail "$flag is still set"
  done
  [[ $(e2e_pane_flag cursor_flag) == 1 ]] || e2e_fail "the cursor is hidden"
}

# Waits until file $1 (in $E2E_WORK) holds the fixed text $2 exactly $3 times.
e2e_wait_count() {
  local file=$E2E_WORK/$1 end=$((SECONDS + E2E_DEADLINE))
  until [[ -f $file && $(grep -cF -- "$2" "$file") == "$3" ]]; do
    ((SECONDS < end)) || e2e_fail "$1 does not hold \"$2\" $3 times"
    sleep 0.05
  done
}

# Leaves the program from the file chooser (Esc, or the tmux key $2, then
# Enter on "Check Installation Complete") and checks that it ended with
# status $1 (0 unless given) and the terminal restored.
e2e_quit_from_chooser() {
  e2e_wait_text 33 3 " Choose a file "
  e2e_keys "${2:-Escape}"
  e2e_wait_text 27 8 "Check Installation Complete"
  e2e_keys Enter
  e2e_expect_status "${1:-0}"
  e2e_expect_restored
}
