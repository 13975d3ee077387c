#!/usr/bin/env bash
# Unpacks Debian's own libsodium source (the version Debian 12 ships, its
# patches applied) into DIR, for the page's WebAssembly build. apt works on a
# private source list, package lists and cache kept beside DIR, so the
# system's lists are left alone; a second run finds DIR and downloads nothing.
# Usage: fetch-libsodium.sh DIR
set -euo pipefail

target=${1:?usage: fetch-libsodium.sh DIR}
if [ -f "$target/src/libsodium/include/sodium.h" ]; then
  exit 0
fi

# The mirror this machine already uses for Debian's main archive.
mirror=$(grep -rhE '^[^#]*https?://' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null |
  grep -oE 'https?://[^ ]*/debian/?( |$)' | head -n 1 | tr -d ' ' || true)
mirror=${mirror:-http://deb.debian.org/debian}
mirror=${mirror%/}

apt_dir="$target.apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/download"
printf 'deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] %s bookworm main\n' \
  "$mirror" >"$apt_dir/sources.list"
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/no-parts"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=$(id -un)"
  -o "Debug::NoLocking=1"
)
apt-get "${apt_options[@]}" -qq update
# The source of the very version installed, so the page and the programs
# share one libsodium.
version=$(dpkg-query -W -f='${source:Version}' libsodium23 2>/dev/null || true)
(cd "$apt_dir/download" &&
  apt-get "${apt_options[@]}" -qq source --download-only "libsodium${version:+=$version}")
# apt checked the files against the signed index; dpkg-source checks them
# again and applies Debian's patches. Its note that the maintainer's own
# signature cannot be checked (no debian-keyring) is only shown on failure.
if ! dpkg-source -x "$apt_dir/download"/libsodium_*.dsc "$apt_dir/source" >"$apt_dir/unpack.log" 2>&1; then
  cat "$apt_dir/unpack.log" >&2
  exit 1
fi
mkdir -p "$(dirname "$target")"
mv "$apt_dir/source" "$target"
rm -rf "$apt_dir"
