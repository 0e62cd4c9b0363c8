#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# Usage: tools/deps.sh [--build] [PACKAGE...]
#   --build   only what building and running the program needs
#   PACKAGE   more packages to install as well
set -euo pipefail
build_only=no
if [[ ${1:-} == --build ]]; then
  build_only=yes
  shift
fi
# The build and the program: the compiler, ncursesw for the screen, cairo
# and the monospaced font it draws the PDF printer target with, and the
# JSON library of the language server's messages (headers only).
packages=(cmake ninja-build g++ libncurses-dev pkg-config libcairo2-dev fonts-dejavu-core
  nlohmann-json3-dev)
if [[ $build_only == no ]]; then
  packages+=(libgtest-dev tmux clang-format clang-tidy)
  # git lists the sources for the format check and clones the tree for the
  # release and README tests; setpriv (util-linux) and chattr (e2fsprogs)
  # set up two of the fault tests.
  packages+=(git util-linux e2fsprogs)
  # poppler-utils reads the PDF back in the tests. cups, its client and
  # ippeveprinter run the spooler test; dpkg-dev lets cpack work out the
  # package dependencies.
  packages+=(poppler-utils cups cups-client cups-ipp-utils dpkg-dev)
  # Fuzzing: clang and its libFuzzer runtime; the benchmark: Google Benchmark
  # and GNU time for the peak memory.
  packages+=(clang libclang-rt-14-dev libbenchmark-dev time)
  # The readers of the diagnostics and the editor's turn on the screen: two
  # editors, pre-commit; mandoc lints the manual page. Node (JSON.parse) and
  # npm (for the SARIF validator below) come with this kind of machine;
  # Debian's are taken only where they are missing.
  packages+=(vim emacs-nox pre-commit mandoc)
  # The language server's real clients: Neovim's built-in one, and eglot,
  # which Emacs has built in from 29 on and Debian packages for 28.
  packages+=(neovim)
  # The Emacs that is or will be installed: its package version, past the
  # epoch.
  emacs_major=$(apt-cache policy emacs-nox 2>/dev/null |
    sed -n 's/^ *Candidate: \([0-9]*:\)\{0,1\}\([0-9]*\).*/\2/p')
  if [[ -z $emacs_major || $emacs_major -lt 29 ]]; then packages+=(elpa-eglot); fi
  # The README test and the action's local run read YAML with Python.
  packages+=(python3-yaml)
  # The language server's protocol test, and JSON read back in the others.
  packages+=(python3)
  # mtools reads the disk images of --media= and makes the tests' images.
  packages+=(mtools)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi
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
  # Other installs may hold the package lock for a while.
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y \
    -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi
# The validators of the tests, from the npm registry at the versions and
# with the checksums their lock files pin (npm ci checks them): the SARIF
# SDK's multitool, and the validator of action.yml and the workflows.
clients="$(cd "$(dirname "$0")/.." && pwd)/tests/clients"
for validator in "sarif-validator sarif-multitool" "action-validator action-validator"; do
  read -r folder program <<<"$validator"
  folder=$clients/$folder
  if [[ $build_only == no ]] &&
    { [[ ! -x $folder/node_modules/.bin/$program ]] ||
      [[ $folder/package-lock.json -nt $folder/node_modules ]]; }; then
    echo "installing: $program (npm ci in $folder)"
    npm ci --prefix "$folder" --no-audit --no-fund
  fi
done
