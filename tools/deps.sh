#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
packages=(cmake ninja-build g++ libgtest-dev libncurses-dev tmux clang-format clang-tidy)
# PDF printing: cairo and the monospaced font it draws with; poppler-utils
# reads the PDF back in the tests. cups, its client and ippeveprinter run the
# spooler test; dpkg-dev lets cpack work out the package dependencies.
packages+=(pkg-config libcairo2-dev fonts-dejavu-core poppler-utils)
packages+=(cups cups-client cups-ipp-utils dpkg-dev)
# Fuzzing: clang and its libFuzzer runtime; the benchmark: Google Benchmark
# and GNU time for the peak memory.
packages+=(clang libclang-rt-14-dev libbenchmark-dev time)
packages+=("$@")
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
fi
