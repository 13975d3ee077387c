#!/usr/bin/env bash
# Installs the .deb into a fresh, minimal Debian 12 made by debootstrap in a
# temporary folder, as a user's `apt install ./ombrelis_*.deb` would, then starts
# both programs there (the window under a virtual X server).
# Needs root and Debian's archive (the one this machine's apt uses); it takes a
# few minutes, so the test suite checks the package in a clean folder instead
# (tests/packaging/check_deb.sh) and this script is run by hand before a release.
# Usage: scripts/check-deb-on-fresh-debian.sh [PACKAGE.deb]   (default: build/ombrelis_*.deb)
set -euo pipefail
cd "$(dirname "$0")/.."

deb=${1:-$(ls build/ombrelis_*_amd64.deb 2>/dev/null | head -n1 || true)}
[ -f "$deb" ] || { echo "no package: run 'make package' first" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "run as root (debootstrap and chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap </dev/null

# The archive this machine's apt already uses.
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list)

root=$(mktemp -d /var/tmp/ombrelis-debian.XXXXXX)
cleanup() {
  for fs in dev/pts dev sys proc; do umount -l "$root/$fs" 2>/dev/null || true; done
  rm -rf "$root"
}
trap cleanup EXIT

echo "-- a fresh Debian 12 in $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 ||
  { tail -20 "$root.log" >&2; exit 1; }
rm -f "$root.log"
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
cp "$deb" "$root/tmp/ombrelis.deb"

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

echo "-- apt install ./ombrelis.deb"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/ombrelis.deb xvfb xauth </dev/null >/dev/null

echo "-- the programs start"
in_root ombrelis-cli --version
in_root ombrelis --version
in_root sh -c 'printf bonjour >/tmp/c.txt && ombrelis-cli encode --cover /tmp/c.txt --message-text secret -o /tmp/p.txt && test "$(ombrelis-cli decode /tmp/p.txt)" = secret'
in_root xvfb-run -a sh -c 'ombrelis & pid=$!; sleep 5; kill -0 $pid && kill $pid'
echo "the package installs and starts on a fresh Debian 12"
