#!/usr/bin/env bash
# Builds the release files of the checked-out commit into OUTDIR (default
# out/release): the source tarball inicheck-VERSION.tar.gz (git archive of
# HEAD; changes not committed are not in it), the Debian package built from
# that tarball as tools/test-package.sh builds it (the distribution's
# hardening flags, stripped), and SHA256SUMS of both.
# The files depend on the commit alone: SOURCE_DATE_EPOCH is the commit's
# time, every path of the build is mapped away (-ffile-prefix-map), the
# archives are written in a fixed order with fixed owners and times, so two
# builds of a commit from clones in different directories give the same
# bytes (tests/clients/ReleaseTest.sh compares two).
# Usage: tools/release.sh [OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source_tree=$PWD
out=$(realpath -m "${1:-out/release}")
git rev-parse --verify -q HEAD >/dev/null || { echo "release.sh: not a git checkout" >&2; exit 1; }
for tool in cmake ninja cpack dpkg-buildflags dpkg-shlibdeps gzip sha256sum; do
  command -v "$tool" >/dev/null || { echo "release.sh: $tool is missing; run tools/deps.sh" >&2; exit 1; }
done
version=$(sed -n 's/^project(inicheck VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
export SOURCE_DATE_EPOCH
# The permissions of every file written, whoever runs this.
umask 022
export LC_ALL=C TZ=UTC

work=$(mktemp -d /tmp/inicheck-release-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
rm -f "$out/inicheck-$version.tar.gz" "$out"/inicheck_"$version"_*.deb "$out/SHA256SUMS"

# The tarball: the commit's files under inicheck-VERSION/, with the commit's
# time (git archive), compressed without a name or time stamp.
tarball=inicheck-$version.tar.gz
git archive --format=tar --prefix="inicheck-$version/" HEAD | gzip -9n >"$out/$tarball"

# The package, built from the tarball in a directory of its own.
tar -xzf "$out/$tarball" -C "$work"
src=$work/inicheck-$version
build=$work/build
maps="-ffile-prefix-map=$src=. -ffile-prefix-map=$build=."
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
(
  cd "$src"
  cflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS) $maps"
  cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS) $maps"
  ldflags=$(dpkg-buildflags --get LDFLAGS)
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DINICHECK_TESTS=OFF \
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags"
  cmake --build "$build"
  cd "$build" && cpack -G DEB
) >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; echo "release.sh: the package build failed" >&2; exit 1; }
deb=$(cd "$build" && ls inicheck_"$version"_*.deb)
cp "$build/$deb" "$out/$deb"

(cd "$out" && sha256sum "$deb" "$tarball" >SHA256SUMS)
echo "release files in $out:"
cat "$out/SHA256SUMS"
