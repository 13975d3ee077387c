#!/usr/bin/env bash
# The screenshot script runs the real application and leaves one PNG picture
# of each window, of that window's size.
#   screenshots_e2e.sh OMBRELIS
set -euo pipefail
app=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$root/scripts/make-screenshots.sh" "$app" "$out" || { echo "FAIL: the screenshot script failed" >&2; exit 1; }

# "WIDTHxHEIGHT" of a PNG file, from its header; nothing if it is not a PNG.
png_size() {
  python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read(24)
if data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR":
    print("%dx%d" % struct.unpack(">II", data[16:24]))' "$1"
}

check() {
  local name=$1 pattern=$2 size
  [ -s "$out/$name" ] || { echo "FAIL: $name was not written" >&2; exit 1; }
  size=$(png_size "$out/$name")
  [[ "$size" =~ ^$pattern$ ]] || { echo "FAIL: $name is '$size', expected $pattern" >&2; exit 1; }
}
# The main window is its content's width; its height adds the menu bar.
check main-window.png '600x[0-9]+'
check main-window-dark.png '600x[0-9]+'
check word-count.png 320x122
check shredder.png 420x162
check about.png 290x245
# Five different pictures: no picture is a copy of another.
[ "$(md5sum "$out"/*.png | cut -d' ' -f1 | sort -u | wc -l)" -eq 5 ] ||
  { echo "FAIL: two pictures are the same" >&2; exit 1; }
echo "1 passed, 0 failed"
