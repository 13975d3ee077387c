#!/usr/bin/env bash
# Checks the .deb made by `cpack -G DEB`: its dependencies are the ones the
# programs need and can be met by Debian, its files unpack into a clean folder,
# and the programs start from there (the window under a virtual X server).
# Usage: check_deb.sh PACKAGE_DIR VERSION
# Exit 77 (skipped) when no package was built.
set -euo pipefail
package_dir=$1
version=$2
deb=$(ls "$package_dir"/ombrelis_"$version"_*.deb 2>/dev/null | head -n1 || true)
if [ -z "$deb" ]; then
  echo "no package in $package_dir (make package builds it)"
  exit 77
fi
# A scratch folder, a home and, later, a virtual display of the script's own.
# shellcheck source=../e2e/e2e_lib.sh
source "$(dirname "$0")/../e2e/e2e_lib.sh"
root=$work/root
mkdir "$root"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6network6 libespeak-ng1 espeak-ng-data libhunspell libsodium libzxcvbn hunspell-fr \
              qt6-wayland; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q fonts-noto-color-emoji <<<"$recommends" || fail "Recommends lacks fonts-noto-color-emoji: $recommends"
# apt can resolve every dependency from Debian's archive.
apt-get install --simulate --no-install-recommends "$deb" >/dev/null 2>&1 \
  || fail "apt cannot resolve the package's dependencies"

dpkg-deb -x "$deb" "$root"
for f in usr/bin/ombrelis usr/bin/ombrelis-cli usr/share/applications/fr.ombrelis.Ombrelis.desktop \
         usr/share/metainfo/fr.ombrelis.Ombrelis.metainfo.xml usr/share/man/man1/ombrelis-cli.1 \
         usr/share/man/fr/man1/ombrelis.1 usr/share/man/fr/man1/ombrelis-cli.1 \
         usr/share/doc/ombrelis/user-guide.md \
         usr/share/doc/ombrelis/guide-utilisateur.md \
         usr/share/ombrelis/ombrelis.html; do
  [ -e "$root/$f" ] || fail "the package lacks /$f"
done

[ "$("$root/usr/bin/ombrelis-cli" --version)" = "ombrelis-cli $version" ] || fail "ombrelis-cli --version"
[ "$("$root/usr/bin/ombrelis" --version)" = "ombrelis $version" ] || fail "ombrelis --version"
printf 'bonjour' >"$root/cover.txt"
"$root/usr/bin/ombrelis-cli" encode --cover "$root/cover.txt" --message-text secret -o "$root/carrier.txt"
[ "$("$root/usr/bin/ombrelis-cli" decode "$root/carrier.txt")" = "secret" ] || fail "round trip"
# The Python module imports from the package, for Debian's Python.
PYTHONPATH="$root/usr/lib/python3/dist-packages" /usr/bin/python3 -c \
  'import ombrelis, sys; sys.exit(ombrelis.decode(ombrelis.encode("bonjour", "secret")) != "secret")' \
  || fail "the Python module's round trip"

# The window opens from the unpacked program.
start_xvfb
start_app "$root/usr/bin/ombrelis"
[[ "$(xdotool getwindowname "$main")" == Ombrelis* ]] || fail "the window is '$(xdotool getwindowname "$main")'"

echo "package $deb: all checks passed"
