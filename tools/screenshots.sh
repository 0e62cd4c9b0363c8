#!/usr/bin/env bash
# Makes the screen pictures in docs/ from a real run: the program runs in a
# tmux pane of 80x25, each screen is captured with its colours, written as
# an HTML page in the VGA palette and photographed by headless Chromium.
# Needs tmux, python3 and chromium (Debian packages; not needed to build or
# test, so not in tools/deps.sh).
# Usage: tools/screenshots.sh [INICHECK_BINARY]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
inicheck=$(realpath "${1:-build/release/src/app/inicheck}")
for tool in tmux python3 chromium; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is not installed"; exit 1; }
done
work=$(mktemp -d /tmp/inicheck-shots-XXXXXX)
socket="inicheck-shots-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

# Waits up to 10 s for `text` on the screen.
wait_for() {
  for _ in $(seq 100); do
    if tmux -L "$socket" capture-pane -p -t shot | grep -qF "$1"; then return 0; fi
    sleep 0.1
  done
  echo "screenshots: '$1' did not appear"
  tmux -L "$socket" capture-pane -p -t shot
  exit 1
}

# Renders the pane, captured with its colours, as docs/$1.png.
photograph() {
  tmux -L "$socket" capture-pane -e -p -N -t shot >"$work/$1.ansi"
  python3 - "$work/$1.ansi" "$work/$1.html" <<'PY'
import html, re, sys
# The VGA text-mode palette: the colours the screen was designed in.
palette = ["#000000", "#aa0000", "#00aa00", "#aa5500", "#0000aa", "#aa00aa",
           "#00aaaa", "#aaaaaa", "#555555", "#ff5555", "#55ff55", "#ffff55",
           "#5555ff", "#ff55ff", "#55ffff", "#ffffff"]
fg, bg, bold = 7, 0, False
rows = []
for line in open(sys.argv[1], encoding="utf-8").read().split("\n")[:25]:
    out = []
    for part in re.split(r"(\x1b\[[0-9;]*m)", line):
        if part.startswith("\x1b["):
            for code in [int(c) if c else 0 for c in part[2:-1].split(";")]:
                if code == 0: fg, bg, bold = 7, 0, False
                elif code == 1: bold = True
                elif code == 22: bold = False
                elif 30 <= code <= 37: fg = code - 30
                elif code == 39: fg = 7
                elif 40 <= code <= 47: bg = code - 40
                elif code == 49: bg = 0
                elif 90 <= code <= 97: fg = code - 90 + 8
                elif 100 <= code <= 107: bg = code - 100 + 8
        elif part:
            colour = fg + 8 if bold and fg < 8 else fg
            out.append('<span style="color:%s;background:%s">%s</span>'
                       % (palette[colour], palette[bg], html.escape(part)))
    rows.append("".join(out))
page = """<!doctype html><meta charset="utf-8"><style>
html, body { margin: 0; background: #000; }
div { font: 16px/20px "DejaVu Sans Mono", monospace; width: 80ch; height: 20px;
      white-space: pre; }
/* Blocks as tall as the row, so that backgrounds meet without a seam. */
span { display: inline-block; height: 20px; vertical-align: top; }
</style>%s""" % "".join("<div>%s</div>" % row for row in rows)
open(sys.argv[2], "w", encoding="utf-8").write(page)
PY
  # 80 columns of DejaVu Sans Mono at 16 px are 771 px; 25 rows of 20 px.
  timeout 60 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars \
    --window-size=771,500 --screenshot="$root/docs/$1.png" "file://$work/$1.html" \
    >"$work/chromium.log" 2>&1 || { cat "$work/chromium.log"; exit 1; }
  echo "docs/$1.png"
}

cp examples/BROKEN.INI "$work/"
# A terminal type without background colour erase makes the program write
# every cell, so the capture holds every cell's colour.
tmux -L "$socket" new-session -d -x 80 -y 25 -s shot -c "$work" \
  "TERM=tmux-256color '$inicheck' --printer='$work/report.txt' BROKEN.INI"
wait_for "Press Any Key"
photograph main-screen
tmux -L "$socket" send-keys -t shot Space
wait_for "critical errors found"
photograph outcome-dialog
tmux -L "$socket" send-keys -t shot Escape

# The page viewer, the target of a machine without a printer: the Critical
# Error Check after a page down, with a search hit.
tmux -L "$socket" kill-server 2>/dev/null || true
tmux -L "$socket" new-session -d -x 80 -y 25 -s shot -c "$work" \
  "TERM=tmux-256color '$inicheck' --printer=:screen BROKEN.INI"
wait_for "Page 1 of 2"
tmux -L "$socket" send-keys -t shot PageDown
wait_for "End of page 1"
tmux -L "$socket" send-keys -t shot / H F I L E S Enter
wait_for "PgUp PgDn"
photograph page-viewer
tmux -L "$socket" send-keys -t shot Escape
