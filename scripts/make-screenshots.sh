#!/usr/bin/env bash
# Takes the pictures of the README and the user guides: runs the real
# application under a virtual X server, types a sample cover and message, and
# saves the main window (with a light and a dark colour scheme), the word-count
# dialog, the shredder and the About box as PNG files. Builds nothing: give it
# the application you built.
#   scripts/make-screenshots.sh [OMBRELIS [OUTPUT_FOLDER]]
# Defaults: build/bin/ombrelis and docs/screenshots. Needs Xvfb, xdotool, xwd
# (x11-apps), xwininfo (x11-utils) and python3, all in scripts/install-deps.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
app=$(realpath "${1:-$root/build/bin/ombrelis}")
out=$(mkdir -p "${2:-$root/docs/screenshots}" && cd "${2:-$root/docs/screenshots}" && pwd)
[ -x "$app" ] || { echo "no application at $app: build it first" >&2; exit 1; }
source "$root/tests/e2e/e2e_lib.sh"

# A window is ready for its picture once two dumps a moment apart match and
# its corner is not the black of a window not yet drawn.
settled() {
  local first
  first=$(window_hash "$1")
  sleep 0.3
  [ "$first" = "$(window_hash "$1")" ] || return 1
  xwd -id "$1" -silent | python3 -c '
import struct, sys
data = sys.stdin.buffer.read()
header, ncolors = struct.unpack(">I", data[:4])[0], struct.unpack(">I", data[76:80])[0]
sys.exit(0 if any(data[header + 12 * ncolors:header + 12 * ncolors + 3]) else 1)'
}
capture() {
  local window=$1 name=$2
  wait_for 100 settled "$window" || fail "$name: the window did not settle"
  xwd -id "$window" -silent | python3 "$root/scripts/xwd-to-png.py" "$out/$name"
  echo "-- $out/$name"
}

# Opens the menu whose title is at x, waits for it, then presses the keys.
choose_menu_item() {
  local x=$1
  shift
  wait_for 150 has_popups 0 || fail "a menu is still open"
  xdotool mousemove --window "$main" "$x" 9 click 1
  wait_for 150 has_popups 1 || fail "the menu at $x did not open"
  wait_for 50 settled "$(popups | sort -n | tail -1)" || fail "the menu at $x was not drawn"
  xdotool key --delay 80 "$@"
}
# Opens a dialog from a menu, takes its picture and closes it with Escape.
capture_dialog() {
  local x=$1 name=$2
  shift 2
  choose_menu_item "$x" "$@"
  wait_for 150 has_top_windows 2 || fail "$name: the window did not open"
  local dialog
  dialog=$(newest_window)
  capture "$dialog" "$name"
  xdotool windowfocus --sync "$dialog"
  xdotool key Escape
  wait_for 150 has_top_windows 1 || fail "$name: the window did not close"
}

# Puts the sample cover and message into the main window, through the
# clipboard: typing accented letters with xdotool loses some under load.
paste_into() {
  printf '%s' "$3" | xclip -selection clipboard
  xdotool mousemove --window "$main" 300 "$2" click 1
  xdotool key ctrl+v
  sleep 0.3
}
type_sample() {
  local content_top
  content_top=$(($(xdotool getwindowgeometry "$main" | sed -n 's/ *Geometry: [0-9]*x\([0-9]*\).*/\1/p') - 425))
  paste_into cover $((content_top + 100)) "Chère Camille, merci pour ta carte postale de Lisbonne. Ici, il a plu toute la semaine, mais le jardin en avait bien besoin. Les enfants t'embrassent et attendent ta visite avec impatience. Grosses bises, Louise."
  paste_into message $((content_top + 280)) "Rendez-vous jeudi vers midi, au café du port."
  # Away from the text areas: no blinking caret in the picture.
  xdotool key Tab
}

start_xvfb

step "the main window with a light colour scheme"
start_app "$app"
type_sample
capture "$main" main-window.png

step "Options > Générer un texte LOREM IPSUM..."
capture_dialog 143 word-count.png Down Return
step "Options > Broyeur de fichiers..."
capture_dialog 143 shredder.png Up Up Return
step "A propos de Ombrelis"
capture_dialog 20 about.png Up Up Up Return

quit_app

step "the main window with a dark colour scheme"
# A dark scheme as KDE Plasma sets it: Qt reads the colours of kdeglobals.
mkdir -p "$XDG_CONFIG_HOME"
# The first start must not leave it its window's size or place.
rm -f "$XDG_CONFIG_HOME/Ombrelis/Ombrelis.conf"
cat >"$XDG_CONFIG_HOME/kdeglobals" <<'COLOURS'
[Colors:Window]
BackgroundNormal=43,43,43
ForegroundNormal=238,238,238
[Colors:View]
BackgroundNormal=30,30,30
ForegroundNormal=238,238,238
[Colors:Button]
BackgroundNormal=58,58,58
ForegroundNormal=238,238,238
[Colors:Selection]
BackgroundNormal=53,132,228
ForegroundNormal=255,255,255
[Colors:Tooltip]
BackgroundNormal=30,30,30
ForegroundNormal=238,238,238
COLOURS
XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 start_app "$app"
type_sample
capture "$main" main-window-dark.png
quit_app
