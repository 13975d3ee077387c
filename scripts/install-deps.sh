#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test Ombrelis.
# Safe to run again: it does nothing when everything is already present.
# Usage: install-deps.sh [run|web|package|test]
#   run      building and running the window and the CLI (make run)
#   web      building the web page with emscripten (make web)
#   package  run and web, and the .deb (make package)
#   test     everything: package, the tests, benchmarks and checks (the default)
set -euo pipefail

profile=${1:-test}

run_packages=(
  # build
  build-essential cmake ninja-build pkg-config
  # a faster linker (cmake/CompilerSettings.cmake)
  lld
  # the test tree's compiler and its sanitizer runtimes (Makefile)
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # speech: synthesis, its French voice data, and playback on the sound device
  libespeak-ng-dev espeak-ng-data libpcaudio-dev
  # French texts for the standard dialogs (file dialogs, buttons)
  qt6-translations-l10n
  # the interface's translations: lupdate and lrelease, and their CMake functions
  qt6-l10n-tools qt6-tools-dev
  # the secure-erase engine's keystream (ChaCha20)
  libsodium-dev
  # the scanner: git's ignore rules in a work tree
  libgit2-dev
  # passphrase protection: how easy a passphrase is to guess (zxcvbn)
  libzxcvbn-dev
  # the inspector: Unicode properties and grapheme clusters
  libicu-dev
  # spell checking: Hunspell and its French dictionary
  libhunspell-dev hunspell-fr
  # the window's native platform on Wayland desktops
  qt6-wayland
  # the Python module (python/): its headers and pybind11
  python3-dev pybind11-dev
)
test_packages=(
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # tests of the scanner make git work trees
  git
  # Dask for ombrelis.dask and its tests (a two-worker LocalCluster); psutil
  # measures worker memory in bench/python
  python3-dask python3-distributed python3-psutil
  xvfb xauth xdotool xclip x11-apps x11-utils
)
package_packages=(
  # packaging: the .deb (cpack, dpkg-shlibdeps) and the checks of an install
  file dpkg-dev desktop-file-utils appstream groff-base
)
test_packages+=(
  # the web page's tests and benchmark: a real browser driven by Debian's selenium
  chromium chromium-driver python3-selenium
  # tests: setfacl gives files the ACLs the writer must keep
  acl
  # peak memory in bench/shred_vs_shred.sh
  time
  # bench: the RTF reader is measured against unrtf; the document generator is Python
  unrtf python3
  # bench: the scanner is measured against ripgrep
  ripgrep
  # fonts so the offscreen and X11 platforms render text
  fonts-dejavu-core
  # colour emoji in messages (the .deb recommends it too)
  fonts-noto-color-emoji
  # Wayland: a compositor for the end-to-end run and its clipboard tools
  weston wl-clipboard
  # the formatting check (scripts/check-format.sh)
  clang-format
)
web_packages=(
  # the web page: Debian's emscripten, and Debian's libsodium source unpacked
  # by dpkg-source after apt checked it against the archive's keyring
  emscripten dpkg-dev debian-archive-keyring python3
)

case $profile in
  run) packages=("${run_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${web_packages[@]}" "${package_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${web_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: install-deps.sh [run|web|package|test]" >&2
    exit 2
    ;;
esac

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
