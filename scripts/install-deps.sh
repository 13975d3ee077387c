#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test Ombrelis.
# Safe to run again: it does nothing when everything is already present.
set -euo pipefail

packages=(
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
  # the secure-erase engine's keystream (ChaCha20)
  libsodium-dev
  # the scanner: git's ignore rules in a work tree
  libgit2-dev
  # tests of the scanner make git work trees
  git
  # the inspector: Unicode properties and grapheme clusters
  libicu-dev
  # spell checking: Hunspell and its French dictionary
  libhunspell-dev hunspell-fr
  # the Python module (python/): its headers, pybind11, and Dask for ombrelis.dask
  # and its tests (a two-worker LocalCluster); psutil measures worker memory in bench/python
  python3-dev pybind11-dev python3-dask python3-distributed python3-psutil
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool xclip x11-apps x11-utils
  # packaging: the .deb (cpack, dpkg-shlibdeps) and the checks of an install
  file dpkg-dev desktop-file-utils appstream groff-base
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
  # the formatting check (scripts/check-format.sh)
  clang-format
)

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
