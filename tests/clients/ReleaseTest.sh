#!/usr/bin/env bash
# tools/release.sh run twice, from two clean clones of this commit in
# directories of different names and depths: the tarball, the package and
# SHA256SUMS must be the same bytes (cmp), and SHA256SUMS must check as a
# user checks it (sha256sum -c). The source tree's own changes that are not
# committed are not in either clone.
# Usage: ReleaseTest.sh [INICHECK_BINARY] (the release builds its own)
set -euo pipefail
source_tree="$(cd "$(dirname "$0")/../.." && pwd)"
git -C "$source_tree" rev-parse --verify -q HEAD >/dev/null ||
  { echo "SKIPPED: the source tree is not a git checkout"; exit 77; }
for tool in dpkg-buildflags dpkg-shlibdeps cpack; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: no $tool; run tools/deps.sh"; exit 77; }
done
work=$(mktemp -d /tmp/inicheck-release-test-XXXXXX)
trap 'rm -rf "$work"' EXIT
commit=$(git -C "$source_tree" rev-parse HEAD)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for clone in one/inicheck "two/a deeper path/inicheck-copy"; do
  git clone -q --no-checkout "$source_tree" "$work/$clone"
  git -C "$work/$clone" checkout -q --detach "$commit"
  "$work/$clone/tools/release.sh" "$work/$clone/out" >"$work/release.log" 2>&1 ||
    { cat "$work/release.log"; fail "release.sh in $clone"; }
done
first="$work/one/inicheck/out"
second="$work/two/a deeper path/inicheck-copy/out"
[[ -s $first/SHA256SUMS ]] || fail "no SHA256SUMS"
(cd "$first" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not check"
[[ $(ls "$first") == "$(ls "$second")" ]] || fail "the builds wrote other files: $(ls "$first") / $(ls "$second")"
for file in "$first"/*; do
  cmp "$file" "$second/$(basename "$file")" || fail "$(basename "$file") differs between the builds"
done
# Neither the clone's nor the build's directory is written into the binary.
mkdir "$work/unpacked"
dpkg-deb -x "$first"/inicheck_*.deb "$work/unpacked"
if grep -rl -e "$work" -e /tmp/inicheck-release "$work/unpacked"; then
  fail "a build path is in the package"
fi

if ((failures)); then exit 1; fi
echo "ReleaseTest: two release builds from clones in different directories are byte-identical:"
cat "$first/SHA256SUMS"
