#!/usr/bin/env bash
# Installs a build into a staging folder and checks what a desktop expects to
# find there: both programs, a valid .desktop entry and metainfo, every icon
# size, the manual pages in English and French, both guides, and the web page
# when the build installs it.
# Usage: check_install.sh BUILD_DIR VERSION [WEB_PAGE]
set -euo pipefail
build_dir=$1
version=$2
web_page=${3:-}
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT

cmake --install "$build_dir" --prefix "$staging/usr" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
expect_file() { [ -f "$staging/usr/$1" ] || fail "missing $1"; }

app_id=fr.ombrelis.Ombrelis
expect_file bin/ombrelis
expect_file bin/ombrelis-cli
expect_file share/applications/$app_id.desktop
expect_file share/metainfo/$app_id.metainfo.xml
expect_file share/man/man1/ombrelis-cli.1
expect_file share/man/man1/ombrelis.1
expect_file share/man/fr/man1/ombrelis.1
expect_file share/man/fr/man1/ombrelis-cli.1
expect_file share/doc/ombrelis/user-guide.md
expect_file share/doc/ombrelis/guide-utilisateur.md
expect_file share/icons/hicolor/scalable/apps/$app_id.svg
for file in __init__.py __init__.pyi dask.py py.typed; do
  expect_file lib/python3/dist-packages/ombrelis/$file
done
compgen -G "$staging/usr/lib/python3/dist-packages/ombrelis/_ombrelis.*.so" >/dev/null \
  || fail "missing the extension lib/python3/dist-packages/ombrelis/_ombrelis.*.so"
for size in 16 22 24 32 48 64 128 256; do
  icon=share/icons/hicolor/${size}x${size}/apps/$app_id.png
  expect_file "$icon"
  # The picture has the size its folder promises.
  dims=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$staging/usr/$icon")
  [ "$dims" = "$size $size" ] || fail "$icon is $dims"
done
if [ -n "$web_page" ]; then
  expect_file share/ombrelis/ombrelis.html
  cmp -s "$web_page" "$staging/usr/share/ombrelis/ombrelis.html" || fail "the installed web page is not $web_page"
fi

desktop-file-validate "$staging/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net --pedantic "$staging/usr/share/metainfo/$app_id.metainfo.xml"
grep -q "version=\"$version\"" "$staging/usr/share/metainfo/$app_id.metainfo.xml" \
  || fail "metainfo does not name release $version"
for page in man1/ombrelis.1 man1/ombrelis-cli.1 fr/man1/ombrelis.1 fr/man1/ombrelis-cli.1; do
  warnings=$(groff -man -Tutf8 -ww "$staging/usr/share/man/$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the manual page $page does not format cleanly: $warnings"
done
# The desktop entry and the metainfo speak English and French.
desktop=$staging/usr/share/applications/$app_id.desktop
for key in Name GenericName Comment Keywords; do
  grep -q "^$key=" "$desktop" || fail "the desktop entry has no English $key"
  grep -q "^$key\[fr\]=" "$desktop" || fail "the desktop entry has no French $key"
done
metainfo=$staging/usr/share/metainfo/$app_id.metainfo.xml
python3 - "$metainfo" <<'PYTHON' || fail "the metainfo lacks English or French texts"
import sys
import xml.etree.ElementTree as ET

LANG = "{http://www.w3.org/XML/1998/namespace}lang"
root = ET.parse(sys.argv[1]).getroot()
for path in ("summary", "description/p", "screenshots/screenshot/caption", "keywords/keyword"):
    languages = {element.get(LANG, "en") for element in root.findall(path)}
    if not {"en", "fr"} <= languages:
        sys.exit(f"{path}: {sorted(languages)}")
PYTHON

echo "install into a staging folder: all checks passed"
