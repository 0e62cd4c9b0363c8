#!/usr/bin/env bash
# Builds a Release binary, makes INI files of 10 thousand, 100 thousand, 1
# million and 4 million lines, and prints for each: the time of `wc -l` on
# the file, the time of a whole check (`inicheck --batch --details FILE
# --printer=/dev/null`), their ratio, the check's throughput, its peak memory
# and that peak over the bound of 1.5 x the file + 16 MB. Then, on a file
# with a million findings, the time of each diagnostics format over that of
# the report run (`inicheck --batch FILE`), and the time the language server
# takes to answer an edit of a 10-thousand-line file with its diagnostics
# (the benchmark file, and one with a finding on every line).
# Every figure is the median of RUNS runs (default 7; three times as many
# edits), on one core.
#   bench/run.sh              the table
#   bench/run.sh --micro      the table, then the Google Benchmark runs
#   BASELINE=PATH bench/run.sh   also times another build on the same files,
#                                interleaved with this one, and their ratio
set -euo pipefail
cd "$(dirname "$0")/.."
# BUILD=DIR builds and keeps the files in another build directory.
build=${BUILD:-build/bench}
runs=${RUNS:-7}
# -O2: g++ 12 gives false -Wrestrict warnings in std::string at -O3.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DINICHECK_TESTS=OFF \
  -DINICHECK_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
# INICHECK=PATH measures another build of the program on the same files.
inicheck=${INICHECK:-$build/src/app/inicheck}
data=$build/data
mkdir -p "$data"
# One core, as the targets are stated for.
pin=(taskset -c 0)

median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

# Wall time of one run of the command, in seconds.
seconds() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN {printf "%.6f\n", e - s}'
}

# Peak resident memory of one run, in kilobytes.
peak_kb() {
  /usr/bin/time -o "$data/time.txt" -v "$@" >/dev/null 2>&1 || true
  awk -F': ' '/Maximum resident set size/ {print $2}' "$data/time.txt"
}

check() {
  # Exit status 1 only says the file has critical errors, as it should.
  "${pin[@]}" "$inicheck" --batch --details "$1" --printer=/dev/null || (($? == 1))
}

# The fixed cost of a run (start-up, loading libraries, exit): an empty file.
: >"$data/empty.ini"
check "$data/empty.ini"
fixed_s=$(for ((i = 0; i < runs; i++)); do seconds check "$data/empty.ini"; done | median)
echo "start-up and exit (empty file): $fixed_s s"
# A small file as a CI job or a pre-commit hook checks it, against /bin/true:
# SMALL_RUNS (default 200) interleaved pairs, the medians and their ratio.
small=examples/SETUP.INI
small_runs=${SMALL_RUNS:-200}
: >"$data/small.s"
: >"$data/true.s"
for ((i = 0; i < small_runs; i++)); do
  seconds "${pin[@]}" /bin/true >>"$data/true.s"
  seconds check "$small" >>"$data/small.s"
done
small_s=$(median <"$data/small.s")
true_s=$(median <"$data/true.s")
awk -v s="$small_s" -v t="$true_s" -v f="$small" 'BEGIN {
  printf "small file (%s): %.6f s, /bin/true %.6f s, ratio %.2f (target 2)\n",
    f, s, t, s / t }'
printf '%9s %8s %10s %10s %6s %8s %9s %9s %9s %7s\n' lines MB "wc -l s" \
  "check s" ratio "MB/s" "peak MB" "ns/line" "net ns/l" "/bound"
for lines in 10000 100000 1000000 4000000; do
  file=$data/bench-$lines.ini
  [[ -s $file ]] || "$build/bench/GenerateIni" "$lines" >"$file"
  bytes=$(stat -c %s "$file")
  read -r count _ < <(wc -l "$file")
  check "$file" # warm the page cache
  wc_s=$(for ((i = 0; i < runs; i++)); do seconds "${pin[@]}" wc -l "$file"; done | median)
  check_s=$(for ((i = 0; i < runs; i++)); do seconds check "$file"; done | median)
  peak=$(for ((i = 0; i < runs; i++)); do peak_kb "${pin[@]}" "$inicheck" --batch --details "$file" --printer=/dev/null; done | median)
  awk -v l="$count" -v b="$bytes" -v w="$wc_s" -v c="$check_s" -v p="$peak" \
    -v f="$fixed_s" 'BEGIN {
    printf "%9d %8.1f %10.4f %10.4f %6.1f %8.0f %9.1f %9.1f %9.1f %7.3f\n",
      l, b / 1e6, w, c, c / w, b / 1e6 / c, p / 1024, c / l * 1e9,
      (c - f) / l * 1e9, p * 1024 / (1.5 * b + 16e6) }'
done
echo "(net ns/l leaves out the start-up and exit of the empty file; /bound is"
echo " the peak over 1.5 x file size + 16 MB, at most 1 at every size; targets"
echo " at 1M lines: 400 MB/s and ns/line within 25% of that at 10k lines)"

# A million findings, one on each line after the first: the diagnostics
# formats against the report, whose pages carry the same messages.
many=$data/many-findings.ini
[[ -s $many ]] || awk 'BEGIN { printf "[TOPLINE]\r\n"
  for (i = 0; i < 1000000; i++) printf "A\r\n" }' >"$many"
report_in() {
  "${pin[@]}" "$inicheck" --batch --format="$1" "$many" || (($? == 1))
}
report_in report >/dev/null # warm the page cache
report_s=$(for ((i = 0; i < runs; i++)); do seconds report_in report; done | median)
echo "a million findings: report $report_s s; each format's time over it:"
for format in gcc github json jsonl sarif; do
  format_s=$(for ((i = 0; i < runs; i++)); do seconds report_in "$format"; done | median)
  awk -v f="$format" -v t="$format_s" -v r="$report_s" \
    'BEGIN { printf "%9s %10.4f s %7.2f\n", f, t, t / r }'
done
echo "(target: every format within 1.5 times the report's time)"

# The language server: an edit of a 10-thousand-line file, its whole text
# sent as a client sends each keystroke, until the notification with its
# diagnostics has arrived; the benchmark file, and one where every line
# after the title is a finding. The client's own parse of them comes after.
lsp_runs=$((runs * 3))
lsp_edit() {
  "${pin[@]}" python3 bench/lsp_recheck.py "$inicheck" "$1" "$lsp_runs"
}
read -r lsp_ms lsp_count _ < <(lsp_edit "$data/bench-10000.ini")
echo "language server, an edit of the 10k-line file: $lsp_ms ms until its" \
  "$lsp_count diagnostics have arrived (median of $lsp_runs; target 20 ms)"
every=$data/every-line-10000.ini
[[ -s $every ]] || awk 'BEGIN { printf "[TOPLINE]\r\n"
  for (i = 0; i < 10000; i++) printf "A\r\n" }' >"$every"
read -r lsp_ms lsp_count lsp_parse_ms < <(lsp_edit "$every")
echo "language server, an edit of a 10k-line file with a finding on every" \
  "line: $lsp_ms ms until its $lsp_count diagnostics have arrived (median" \
  "of $lsp_runs; target 20 ms; this client's parse of them: $lsp_parse_ms ms)"

# BASELINE=PATH: the same files checked by another build in the same run,
# RUNS interleaved pairs for each, so that a slow spell of the machine falls
# on both; the medians, their ratio and both peaks.
if [[ -n ${BASELINE:-} ]]; then
  baseline=$BASELINE
  check_with() {
    "${pin[@]}" "$1" --batch --details "$2" --printer=/dev/null || (($? == 1))
  }
  echo "against BASELINE=$baseline, $runs interleaved pairs:"
  printf '%9s %10s %10s %7s %9s %9s\n' lines "this s" "base s" "ratio" \
    "peak MB" "base MB"
  for lines in 10000 100000 1000000; do
    file=$data/bench-$lines.ini
    : >"$data/this.s"
    : >"$data/base.s"
    for ((i = 0; i < runs; i++)); do
      seconds check_with "$inicheck" "$file" >>"$data/this.s"
      seconds check_with "$baseline" "$file" >>"$data/base.s"
    done
    this_peak=$(peak_kb "${pin[@]}" "$inicheck" --batch --details "$file" --printer=/dev/null)
    base_peak=$(peak_kb "${pin[@]}" "$baseline" --batch --details "$file" --printer=/dev/null)
    awk -v l="$lines" -v t="$(median <"$data/this.s")" \
      -v o="$(median <"$data/base.s")" -v p="$this_peak" -v q="$base_peak" \
      'BEGIN { printf "%9d %10.4f %10.4f %7.3f %9.1f %9.1f\n",
        l, t, o, t / o, p / 1024, q / 1024 }'
  done
  echo "(ratio: this build's median time over the baseline's; target at 1M"
  echo " lines: 0.5 or less)"
fi

if [[ ${1:-} == --micro ]]; then
  "${pin[@]}" "$build/bench/CheckBenchmark" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true
fi
