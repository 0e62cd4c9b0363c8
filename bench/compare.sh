#!/usr/bin/env bash
# Runs two builds of inicheck on the same inputs and fails when any output
# byte or exit status differs, naming the first input and run that differ
# with a short excerpt. Not part of CI: it needs a second build.
#   bench/compare.sh OTHER_BINARY [THIS_BINARY]
# THIS_BINARY defaults to the Release build that bench/run.sh makes in
# build/bench (built here when missing or out of date).
#
# For every input, from a scratch directory and by a relative name, both
# builds run
#   --batch --details FILE --printer=OUT   the printed pages (Headings Check,
#                                          Critical Error Check, summary)
#   --batch --format=F FILE                standard output, for F in FORMATS
# and every run's standard error and exit status are compared too.
# SARIF: the driver's "version" is dropped from both documents before they
# are compared (a sed filter): it is the program's release number, which two
# builds of one source may well carry differently; every other field counts.
# A format that either build does not know is skipped with a note, and so
# are the diagnostics formats when only one build ends its findings with a
# rule code (` [INI205]`, "code" in JSON, which older builds lack). The
# printed pages are always compared.
#
# Inputs: the generated benchmark files of 10 thousand, 100 thousand and 1
# million lines (as bench/run.sh makes them), every *.INI and *.ini under
# examples/ and tests/data/, the fuzz corpus when there is one, and seeded
# variants from bench/mutate.py of examples/SETUP.INI, examples/BROKEN.INI and
# the 10-thousand-line file.
#
# Environment:
#   FORMATS="gcc json sarif"  the diagnostics formats compared
#   JOBS=6                    runs at once (and build jobs)
#   VARIANTS=4000             variants of SETUP.INI (a quarter as many of
#                             BROKEN.INI, VARIANTS/20 of the 10k-line file)
#   SEED=1                    seed of the variants
#   CORPUS=DIR                fuzz corpus (default build/fuzz-clang/corpus/check)
#   BUILD=DIR                 build directory (default build/bench)
#                             (both relative to the repository)
#   KEEP=1                    keep the scratch directory (it is always kept
#                             when a difference is found)
set -euo pipefail

usage() {
  echo "usage: bench/compare.sh OTHER_BINARY [THIS_BINARY]" >&2
  exit 64
}
(($# >= 1 && $# <= 2)) || usage
[[ $1 != -* ]] || usage
# The binaries by absolute names, as given from the caller's directory.
absolute() { [[ $1 == /* ]] && echo "$1" || echo "$PWD/$1"; }
executable() {
  [[ -x $1 && -f $1 ]] || {
    echo "compare: $1 is not an executable file" >&2
    exit 66
  }
}
other=$(absolute "$1")
executable "$other"
this=
if (($# == 2)); then
  this=$(absolute "$2")
  executable "$this"
fi
cd "$(dirname "$0")/.."
repo=$PWD

build=${BUILD:-build/bench}
jobs=${JOBS:-6}
variants=${VARIANTS:-4000}
seed=${SEED:-1}
corpus=${CORPUS:-build/fuzz-clang/corpus/check}
data=$build/data
start=$EPOCHREALTIME

# The same build as bench/run.sh (-O2: g++ 12 gives false -Wrestrict
# warnings in std::string at -O3); with THIS_BINARY given, only for
# GenerateIni when a benchmark file is missing.
configure() {
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DINICHECK_TESTS=OFF \
    -DINICHECK_BENCH=ON >/dev/null
}
if [[ -n $this ]]; then
  for lines in 10000 100000 1000000; do
    [[ -s $data/bench-$lines.ini ]] && continue
    configure
    cmake --build "$build" --target GenerateIni -j "$jobs" >/dev/null
    break
  done
else
  this=$repo/$build/src/app/inicheck
  configure
  cmake --build "$build" -j "$jobs" >/dev/null
  executable "$this"
fi
mkdir -p "$data"
for lines in 10000 100000 1000000; do
  file=$data/bench-$lines.ini
  [[ -s $file ]] || "$build/bench/GenerateIni" "$lines" >"$file"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/inicheck-compare.XXXXXX")
keep=${KEEP:-}
cleanup() { [[ -n $keep ]] || rm -rf "$work"; }
trap cleanup EXIT
in=$work/in
mkdir -p "$in/bench" "$in/corpus" "$work/out" "$work/diff"

# The inputs, by the names the builds are given (relative to $in), the
# largest first so that the parallel runs start on them early.
list=$work/inputs
: >"$list"
for lines in 1000000 100000 10000; do
  cp "$data/bench-$lines.ini" "$in/bench/"
  echo "bench/bench-$lines.ini" >>"$list"
done
bench_count=3
repo_count=0
while IFS= read -r -d '' file; do
  mkdir -p "$in/$(dirname "$file")"
  cp "$file" "$in/$file"
  echo "$file" >>"$list"
  repo_count=$((repo_count + 1))
done < <(find examples tests/data -type f -iname '*.ini' -print0 | LC_ALL=C sort -z)
corpus_count=0
if [[ -d $corpus ]]; then
  while IFS= read -r -d '' file; do
    cp "$file" "$in/corpus/"
    echo "corpus/${file##*/}" >>"$list"
    corpus_count=$((corpus_count + 1))
  done < <(find "$corpus" -maxdepth 1 -type f -print0 | LC_ALL=C sort -z)
else
  echo "compare: no fuzz corpus in $corpus (fuzz/run.sh makes one); left out"
fi
python3 bench/mutate.py --seed "$seed" "$in/variants" \
  "examples/SETUP.INI:$variants" "examples/BROKEN.INI:$((variants / 4))" \
  "$data/bench-10000.ini:$((variants / 20))"
variant_count=0
while IFS= read -r -d '' file; do
  echo "variants/${file##*/}" >>"$list"
  variant_count=$((variant_count + 1))
done < <(find "$in/variants" -type f -print0 | LC_ALL=C sort -z)

# Which diagnostics formats both builds can be compared in.
knows_format() {
  local status=0
  "$1" --batch --format="$2" "$in/examples/SETUP.INI" >/dev/null 2>&1 ||
    status=$?
  ((status != 64))
}
has_rule_codes() {
  local out
  out=$("$1" --batch --format=gcc "$in/examples/BROKEN.INI" 2>/dev/null) ||
    true
  grep -qE ' \[INI[0-9]+\]$' <<<"$out"
}
codes_differ=
if has_rule_codes "$other"; then other_codes=1; else other_codes=0; fi
if has_rule_codes "$this"; then this_codes=1; else this_codes=0; fi
((other_codes == this_codes)) || codes_differ=1
formats=()
for format in ${FORMATS-gcc json sarif}; do
  if ! knows_format "$other" "$format" || ! knows_format "$this" "$format"; then
    echo "compare: --format=$format skipped: not known to both builds"
  elif [[ -n $codes_differ && $format != sarif ]]; then
    echo "compare: --format=$format skipped: only one build gives rule codes"
  else
    formats+=("$format")
  fi
done

# One input: both builds, each run's output, standard error and status.
# Writes $work/diff/<index> on the first difference and keeps the outputs.
compare_one() {
  local index=$1 input=$2 slot=$work/out/$BASHPID
  local kinds=(report "${formats[@]}") run side binary status
  for side in a b; do
    binary=$other
    [[ $side == a ]] || binary=$this
    for run in "${kinds[@]}"; do
      status=0
      if [[ $run == report ]]; then
        # A target left alone (nothing printed) reads differently from
        # one emptied.
        echo "not written" >"$slot.$side.report.out"
        timeout 120 "$binary" --batch --details "$input" \
          --printer="$slot.$side.report.out" >"$slot.$side.report.err" \
          2>&1 || status=$?
        # The tally of the summary, so that a run where every check failed
        # the same way does not pass unnoticed.
        [[ $side == a ]] || echo "$status" >>"$work/statuses"
      else
        timeout 120 "$binary" --batch --format="$run" "$input" \
          >"$slot.$side.$run.out" 2>"$slot.$side.$run.err" || status=$?
      fi
      echo "exit status $status" >>"$slot.$side.$run.err"
    done
  done
  local part a b what
  for run in "${kinds[@]}"; do
    for part in out err; do
      a=$slot.a.$run.$part
      b=$slot.b.$run.$part
      cmp -s "$a" "$b" && continue
      if [[ $run == sarif && $part == out ]]; then
        sarif_without_version <"$a" >"$a.filtered"
        sarif_without_version <"$b" >"$b.filtered"
        a=$a.filtered
        b=$b.filtered
        cmp -s "$a" "$b" && continue
      fi
      what="standard output"
      [[ $run != report ]] || what="printed pages"
      [[ $part == out ]] || what="standard error or exit status"
      report_difference "$index" "$input" "$run" "$what" "$a" "$b"
      return
    done
  done
}

# Drops the driver's version from a SARIF document: the fields before it
# and after it stay as they are.
sarif_without_version() {
  sed -E 's/("driver":\{("[^"]*":"([^"\\]|\\.)*",)*)"version":"([^"\\]|\\.)*",?/\1/'
}

report_difference() {
  local index=$1 input=$2 run=$3 what=$4 a=$5 b=$6 keepdir
  keepdir=$work/diff/$index.files
  mkdir -p "$keepdir"
  cp "$a" "$keepdir/other"
  cp "$b" "$keepdir/this"
  local command="--batch --format=$run $input"
  [[ $run != report ]] || command="--batch --details $input --printer=OUT"
  {
    echo "DIFFERENT: $command (in $in): $what"
    echo "  other: $other"
    echo "  this:  $this"
    echo "  outputs kept in $keepdir"
    cmp "$keepdir/other" "$keepdir/this" 2>&1 | sed 's/^/  /' || true
    diff -a -U1 --label other --label this "$keepdir/other" "$keepdir/this" |
      head -n 16 | cat -v | cut -c 1-160 | sed 's/^/  | /' || true
  } >"$work/diff/$index"
}

compare_batch() {
  local entry
  for entry; do compare_one "${entry%%$'\t'*}" "${entry#*$'\t'}"; done
  true
}

export other this work in
export -f compare_one compare_batch report_difference sarif_without_version
# Arrays cannot be exported: the formats go as a word list.
export FORMAT_LIST="${formats[*]}"
# shellcheck disable=SC2016 # expanded by the shell that xargs starts
batch_command='read -ra formats <<<"$FORMAT_LIST"; compare_batch "$@"'
cd "$in"
awk '{printf "%06d\t%s\n", NR, $0}' "$list" |
  xargs -d '\n' -n 16 -P "$jobs" bash -c "$batch_command" _ || {
  echo "compare: a comparison job failed; its runs were not all compared" >&2
  exit 70
}

inputs=$(wc -l <"$list")
run_count=$((inputs * (1 + ${#formats[@]})))
seconds=$(awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN {printf "%.0f", e - s}')
shopt -s nullglob
found=("$work"/diff/[0-9]*[0-9])
if ((${#found[@]})); then
  keep=1
  cat "${found[0]}"
  echo "compare: ${#found[@]} of $inputs inputs differ; the first is shown" \
    "above, all in $work/diff"
  exit 1
fi
compared="pages with --details"
for format in "${formats[@]}"; do compared+=", --format=$format"; done
statuses=$(sort -n "$work/statuses" | uniq -c |
  awk '{printf "%s%d on %d", (NR > 1 ? ", " : ""), $2, $1}')
echo "compare: identical on $inputs inputs ($bench_count benchmark files," \
  "$repo_count repository files, $corpus_count corpus files, $variant_count" \
  "variants): $run_count runs of each build ($compared; standard error and" \
  "exit status too; the page runs exited $statuses), $seconds s"
