#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine with apt-get, runs
# the installed program (version, a batch check, a PDF, the manual page) and
# removes the package again. Needs root and apt-get; not part of CI, since
# it changes the machine's installed packages. INICHECK_PACKAGE_BUILD names
# the build directory (default build/package).
set -euo pipefail
cd "$(dirname "$0")/.."
source_tree=$PWD
if [[ $(id -u) -ne 0 ]] || ! command -v apt-get >/dev/null; then
  echo "SKIPPED: installing a package needs root and apt-get"
  exit 77
fi
if dpkg -s inicheck >/dev/null 2>&1; then
  echo "SKIPPED: an inicheck package is installed already; not replacing it"
  exit 77
fi
# lintian judges the package.
tools/deps.sh lintian
build=${INICHECK_PACKAGE_BUILD:-build/package}
work=$(mktemp -d /tmp/inicheck-package-XXXXXX)
installed=no
cleanup() {
  if [[ $installed == yes ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y inicheck >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The distribution's hardening flags: fortified functions, the stack
# protector, and full RELRO with BIND_NOW.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
{
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DINICHECK_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" &&
    cmake --build "$build" && (cd "$build" && cpack -G DEB)
} >"$work/build.log" 2>&1 || { cat "$work/build.log"; echo "FAIL: building the package"; exit 1; }
version=$(sed -n 's/^project(inicheck VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb="$PWD/$build/inicheck_${version}_$(dpkg --print-architecture).deb"
[[ -f $deb ]] || { echo "FAIL: no package at $deb"; exit 1; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The distribution's checker: no error, no warning, and none of its
# informational hardening tags. (This script runs as root, so lintian's note
# about that is left out of the message.)
lintian -I --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 ||
  fail "lintian: $(grep -v '^running with root' "$work/lintian.txt")"
for flag in bindnow relro stackprotector fortify; do
  ! grep -q "hardening-no-$flag" "$work/lintian.txt" || fail "lintian: no $flag"
done
# The manual page: no mandoc warning, and every line within 80 columns.
bash tests/clients/ManualPageTest.sh >"$work/manual.txt" 2>&1 ||
  fail "manual page: $(cat "$work/manual.txt")"

DEBIAN_FRONTEND=noninteractive timeout 300 apt-get install -y "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; echo "FAIL: apt-get install"; exit 1; }
installed=yes

[[ $(command -v inicheck) == /usr/bin/inicheck ]] || fail "inicheck is not /usr/bin/inicheck"
[[ $(/usr/bin/inicheck --version) == "inicheck $version" ]] ||
  fail "--version says '$(/usr/bin/inicheck --version)'"
# From another directory, so that nothing of the source tree is used.
cp examples/SETUP.INI examples/BROKEN.INI "$work/"
cd "$work"
status=0
/usr/bin/inicheck --batch --printer=report.txt SETUP.INI || status=$?
[[ $status -eq 0 ]] || fail "SETUP.INI: exit status $status, want 0"
grep -q "N O    C R I T I C A L    E R R O R S    F O U N D" report.txt ||
  fail "SETUP.INI: no clean report"
status=0
/usr/bin/inicheck --batch --format=gcc BROKEN.INI >gcc.txt || status=$?
[[ $status -eq 1 ]] || fail "BROKEN.INI: exit status $status, want 1"
grep -qx 'BROKEN.INI:1: error: First line of BROKEN.INI is NOT a heading. \[INI102\]' gcc.txt ||
  fail "BROKEN.INI: gcc lines $(head -n 2 gcc.txt)"
/usr/bin/inicheck --batch --printer=report.pdf SETUP.INI || fail "printing a PDF"
head -c 5 report.pdf | grep -q '%PDF-' || fail "report.pdf is not a PDF"
# Slim images tell dpkg to leave manual pages out; the package must still
# carry the page.
dpkg -L inicheck | grep -qx /usr/share/man/man1/inicheck.1.gz || fail "the package has no manual page"
# The listing is read whole first: grep -q stopping early would kill
# dpkg-deb with SIGPIPE and fail the pipeline.
dpkg-deb -c "$deb" >contents.txt || fail "dpkg-deb cannot list the package"
for doc in copyright changelog.gz; do
  grep -q " \./usr/share/doc/inicheck/$doc\$" contents.txt || fail "the package has no $doc"
done
# The licence goes with the binary: the MIT text of LICENSE, word for word.
copyright=/usr/share/doc/inicheck/copyright
grep -qx 'License: Expat' "$copyright" || fail "the copyright file grants no MIT licence"
# (The stand-alone License paragraph, after a blank line, holds the text.)
awk 'on { sub(/^ /, ""); sub(/^\.$/, ""); print } prev == "" && $0 == "License: Expat" { on = 1 }
  { prev = $0 }' "$copyright" >licence.txt
sed -n '/^Permission/,$p' "$source_tree/LICENSE" | cmp -s - licence.txt ||
  fail "the copyright file's licence text differs from LICENSE"
if ! grep -rqs '^path-exclude=/usr/share/man' /etc/dpkg/dpkg.cfg.d; then
  [[ -f /usr/share/man/man1/inicheck.1.gz ]] || fail "the manual page is not installed"
fi

DEBIAN_FRONTEND=noninteractive apt-get remove -y inicheck >apt.log 2>&1 ||
  fail "apt-get remove: $(tail -n 3 apt.log)"
installed=no
[[ ! -e /usr/bin/inicheck && ! -e /usr/share/man/man1/inicheck.1.gz ]] ||
  fail "files left after removing the package"

if ((failures)); then exit 1; fi
echo "package $(basename "$deb"): installed, ran and removed"
