# Targets reached through links, and one owned by another user: a batch
# file or PDF printer target and the viewer's save box, each through a live
# symbolic link, a dangling one and a hard link. The bytes land where the
# user meant (the file the link names, the one file of the hard links), and
# the link stays what it was: the same link text and the same inode.
# Arguments: program, PaneCells, TERM.
source "$(dirname "$0")/TmuxHarness.sh"
cd "$E2E_WORK"

# The cases: how the pages get there, the kind of name, the extension.
#   batch   --batch --printer=NAME
#   viewer  S in the page viewer, the name typed, Y to replace
# symlink: link -> real; dangling: link -> made (absent); hard: hard is a
# second name of real; owner: real belongs to uid 65534.
cases=(
  "batch symlink prn" "batch dangling prn" "batch hard prn" "batch owner prn"
  "batch symlink pdf" "batch dangling pdf" "batch hard pdf" "batch owner pdf"
  "viewer symlink prn" "viewer dangling prn" "viewer hard prn" "viewer owner prn"
  "viewer symlink pdf" "viewer dangling pdf" "viewer hard pdf" "viewer owner pdf"
)

# A PDF names the moment it was made; the rest must match byte for byte.
same_bytes() {
  if [[ $1 == *.pdf ]]; then
    cmp -s <(grep -av CreationDate "$1") <(grep -av CreationDate "$2")
  else
    cmp -s "$1" "$2"
  fi
}

# Makes directory c$1 for case $2 ($kind $ext); prints the name to give.
prepare() {
  local dir=c$1 kind=$2 ext=$3
  mkdir "$dir"
  case $kind in
    symlink) printf 'old' >"$dir/real.$ext" && ln -s "real.$ext" "$dir/link.$ext" && echo "$dir/link.$ext" ;;
    dangling) ln -s "made.$ext" "$dir/link.$ext" && echo "$dir/link.$ext" ;;
    hard) printf 'old' >"$dir/real.$ext" && ln "$dir/real.$ext" "$dir/hard.$ext" && echo "$dir/hard.$ext" ;;
    owner) printf 'old' >"$dir/real.$ext" && chown 65534 "$dir/real.$ext" && echo "$dir/real.$ext" ;;
  esac
}

# Where the bytes for case $1 ($kind $ext) are meant to land.
meant() {
  case $2 in
    dangling) echo "c$1/made.$3" ;;
    *) echo "c$1/real.$3" ;;
  esac
}

# What must stay as it was of the name given: link text and inode of the
# name itself, and for the other owner its owner.
identity() { stat -c '%i %u %N' "$1"; }

[[ $(id -u) == 0 ]] || echo "not root: the other owner's cases are skipped"
runnable() { [[ $1 != owner || $(id -u) == 0 ]]; }

cp "$E2E_DATA/TWO.INI" .
"$INICHECK" --batch --printer=batch.prn TWO.INI || [[ $? == 1 ]] || e2e_fail "batch mode failed"
"$INICHECK" --batch --printer=batch.pdf TWO.INI || [[ $? == 1 ]] || e2e_fail "batch mode failed"

declare -A name before
for i in "${!cases[@]}"; do
  read -r route kind ext <<<"${cases[i]}"
  runnable "$kind" || continue
  name[$i]=$(prepare "$i" "$kind" "$ext")
  before[$i]=$(identity "${name[$i]}")
done

# The batch cases, each a run of its own.
for i in "${!cases[@]}"; do
  read -r route kind ext <<<"${cases[i]}"
  [[ $route == batch ]] && runnable "$kind" || continue
  "$INICHECK" --batch --printer="${name[$i]}" TWO.INI 2>"c$i/err" || [[ $? == 1 ]] ||
    e2e_fail "${cases[i]}: $(cat "c$i/err")"
done

# The viewer cases, all in one run after saves to plain names to compare.
save_as() {
  e2e_keys S
  e2e_wait_anywhere "Save the pages of this check as:"
  e2e_keys -l "$1"
  e2e_keys Enter
}
e2e_start 'env PATH=/nonexistent "$INICHECK" TWO.INI'
e2e_wait_anywhere "Headings Check"
for ext in prn pdf; do
  save_as "viewer.$ext"
  e2e_wait_anywhere "Saved 2 pages to viewer.$ext"
done
for i in "${!cases[@]}"; do
  read -r route kind ext <<<"${cases[i]}"
  [[ $route == viewer ]] && runnable "$kind" || continue
  save_as "${name[$i]}"
  e2e_wait_anywhere "(Y/N)"
  e2e_keys y
  e2e_wait_anywhere "Saved 2 pages to ${name[$i]}"
done
e2e_keys Escape
e2e_wait_text 28 17 "2 critical errors found."
e2e_keys Escape
e2e_quit_from_chooser

for i in "${!cases[@]}"; do
  read -r route kind ext <<<"${cases[i]}"
  runnable "$kind" || continue
  want=$route.$ext
  got=$(meant "$i" "$kind" "$ext")
  same_bytes "$got" "$want" || e2e_fail "${cases[i]}: $got does not hold the pages ($(ls -l "c$i"))"
  [[ $(identity "${name[$i]}") == "${before[$i]}" ]] ||
    e2e_fail "${cases[i]}: ${name[$i]} was ${before[$i]}, is $(identity "${name[$i]}")"
  [[ $kind != hard || ${name[$i]} -ef $got ]] || e2e_fail "${cases[i]}: the hard links came apart"
  left=$(find "c$i" -name '.*')
  [[ -z $left ]] || e2e_fail "${cases[i]}: files left beside: $left"
done
echo "ok ($E2E_TERM)"
