#!/usr/bin/env bash
# The voice items, the splitter, the About box and the update check of the
# real application under a virtual X server, driven with the mouse and the
# keyboard. Needs neither a sound device nor a network.
#   features_e2e.sh OMBRELIS
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

app=$1

# A big-endian 32-bit field of an xwd file's header.
xwd_field() { od -An -tu1 -j "$2" -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }
# The colour (rrggbb) of pixel X Y in an xwd file of a 32-bit TrueColor window.
xwd_pixel() {
  local file=$1 x=$2 y=$3 header colours line order
  header=$(xwd_field "$file" 0)
  order=$(xwd_field "$file" 28)
  line=$(xwd_field "$file" 48)
  colours=$(xwd_field "$file" 76)
  od -An -tx1 -j $((header + colours * 12 + y * line + x * 4)) -N4 "$file" |
    awk -v lsb="$((order == 0))" '{ if (lsb) print $3 $2 $1; else print $2 $3 $4 }'
}
pixel_now() {
  xwd -id "$main" -silent >"$work/now.xwd"
  xwd_pixel "$work/now.xwd" "$1" "$2"
}
pixel_is() { [ "$(pixel_now "$1" "$2")" = "$3" ]; }

focus_newest() { xdotool windowfocus --sync "$(newest_window)"; }
# Dismisses the newest window with KEY and waits until only the main one is left.
dismiss_newest() {
  focus_newest
  xdotool key "$1"
  wait_for 150 has_top_windows 1 || fail "$2"
}
# The newest open menu: windows are numbered in the order they are made, and
# a submenu is made when it first opens.
newest_popup() { popups | sort -n | tail -1; }

# The newest menu has been drawn: it is shown and has the keyboard. A menu
# is black until then, and keys typed earlier reach the window below it.
menu_drawn() {
  xwd -id "$(newest_popup)" -silent >"$work/menu.xwd" 2>/dev/null &&
    [ "$(xwd_pixel "$work/menu.xwd" 3 3)" != "000000" ]
}
# Waits until N menus are open and the newest one is drawn.
menus_ready() { has_popups "$1" && menu_drawn; }

# Like choose_from_menu, but the keys wait until the menu is ready: on a busy
# machine they would otherwise reach the window.
choose_menu_item() {
  local x=$1
  shift
  wait_for 150 has_popups 0 || fail "a menu is still open"
  xdotool mousemove --window "$main" "$x" 9 click 1
  wait_for 150 menus_ready 1 || fail "the menu at $x did not open"
  xdotool key --delay 80 "$@"
}
file_menu_item() { choose_menu_item 20 "$@"; }
options_menu_item() { choose_menu_item 143 "$@"; }

# Opens Options > Sélectionner une voix > Femme, "Flo" highlighted, and prints
# the picture of that submenu. From the closed menu, Down reaches the Lorem-ipsum
# item first, then spy mode, protection, the vocal message and the voice submenu.
female_voices_picture() {
  options_menu_item Down Down Down Down Down Right
  wait_for 150 menus_ready 2 || fail "the voice submenu did not open"
  xdotool key --delay 80 Down Right
  wait_for 150 menus_ready 3 || fail "the Femme submenu did not open"
  xwd -id "$(newest_popup)" -silent | md5sum | cut -d' ' -f1
}
# In the open Femme submenu, from "Flo", moves down the given number of items
# and chooses that voice.
choose_female_voice() {
  local downs=$1
  for _ in $(seq "$downs"); do xdotool key Down; done
  xdotool key Return
  wait_for 150 has_popups 0 || fail "the menus did not close after choosing a voice"
}
close_menus() {
  xdotool key Escape Escape Escape
  wait_for 150 has_popups 0 || fail "the menus did not close"
}

# The newest window's size, "WIDTHxHEIGHT".
newest_size() { xdotool getwindowgeometry "$(newest_window)" | sed -n 's/ *Geometry: //p'; }

start_xvfb

step "start the application"
start_app "$app"
content_top=$(($(xdotool getwindowgeometry "$main" | sed -n 's/ *Geometry: [0-9]*x\([0-9]*\).*/\1/p') - 425))

step "the voice check marks follow the choice through the real menus"
thomas_only=$(female_voices_picture)
choose_female_voice 1 # Sandy
sandy=$(female_voices_picture)
[ "$sandy" != "$thomas_only" ] || fail "choosing Sandy changed nothing in the Femme submenu"
choose_female_voice 2 # Shelley
shelley=$(female_voices_picture)
[ "$shelley" != "$sandy" ] && [ "$shelley" != "$thomas_only" ] ||
  fail "choosing Shelley did not move the check mark"
choose_female_voice 1 # Sandy again
again=$(female_voices_picture)
[ "$again" = "$sandy" ] || fail "Sandy's check mark does not look the same the second time"
close_menus

step "the vocal message with nothing to say shows a message; with one, no sound output says so"
options_menu_item Down Down Down Down Return
wait_for 150 has_top_windows 2 || fail "no message for an empty message"
[ "$(newest_size)" != "290x245" ] || fail "the About box opened instead of the message"
dismiss_newest Return "the message did not close"
xdotool mousemove --window "$main" 300 $((content_top + 280)) click 1
xdotool type --delay 30 'Bonjour'
options_menu_item Down Down Down Down Return
# The virtual display has no sound device: speaking says it cannot be heard.
wait_for 150 has_top_windows 2 || fail "no message that the message cannot be spoken"
[ "$(newest_size)" != "290x245" ] || fail "the About box opened instead of the message"
dismiss_newest Return "the message about the sound output did not close"
file_menu_item Up Up Up Return
wait_for 150 has_top_windows 2 || fail "the About box did not open after speaking"
[ "$(newest_size)" = "290x245" ] || fail "a window other than the About box appeared: $(newest_size)"
dismiss_newest Escape "the About box did not close"

step "dragging the splitter moves and resizes both areas live"
xdotool mousemove --window "$main" 300 $((content_top + 150)) click 1
xdotool key Tab # no caret in the pictures
x=300
cover_bottom=$((content_top + 209))
secret_top=$((content_top + 229))
frame=$(pixel_now "$x" "$cover_bottom")
inside=$(pixel_now "$x" $((cover_bottom - 20)))
[ "$frame" != "$inside" ] || fail "cannot tell the areas' frames from their inside"
# The message area ends above the counter's row, whose height the font sets:
# its bottom edge is the lowest frame line above the counter.
xwd -id "$main" -silent >"$work/before-drag.xwd"
secret_bottom=
# Read at the right, away from the counter's text.
for y in $(seq $((content_top + 370)) -1 $((content_top + 250))); do
  if [ "$(xwd_pixel "$work/before-drag.xwd" 560 "$y")" = "$frame" ]; then
    secret_bottom=$y
    break
  fi
done
[ -n "$secret_bottom" ] || fail "the message area's bottom edge is not drawn"
[ "$(pixel_now "$x" "$secret_top")" = "$frame" ] || fail "the message area is not where it should be"
xdotool mousemove --window "$main" "$x" $((content_top + 220)) mousedown 1
for step_y in 5 15 25 40; do
  xdotool mousemove --window "$main" "$x" $((content_top + 220 + step_y))
done
# Live: the areas have moved while the button is still down.
wait_for 150 pixel_is "$x" $((cover_bottom + 40)) "$frame" || fail "the cover area did not follow the drag"
pixel_is "$x" $((secret_top + 40)) "$frame" || fail "the message area did not follow the drag"
xdotool mouseup 1
xwd -id "$main" -silent >"$work/dragged.xwd"
[ "$(xwd_pixel "$work/dragged.xwd" "$x" "$cover_bottom")" != "$frame" ] ||
  fail "the cover area's old bottom edge is still drawn"
[ "$(xwd_pixel "$work/dragged.xwd" "$x" "$secret_top")" != "$frame" ] ||
  fail "the message area's old top edge is still drawn"
[ "$(xwd_pixel "$work/dragged.xwd" "$x" "$secret_bottom")" = "$frame" ] ||
  fail "the message area's bottom edge moved"

step "the About box opens, closes and opens again the same"
file_menu_item Up Up Up Return
wait_for 150 has_top_windows 2 || fail "the About box did not open"
about=$(newest_window)
first=$(window_hash "$about")
dismiss_newest Escape "the About box did not close"
file_menu_item Up Up Up Return
wait_for 150 has_top_windows 2 || fail "the About box did not open a second time"
[ "$(window_hash "$(newest_window)")" = "$first" ] || fail "the About box looks different the second time"
dismiss_newest Escape "the About box did not close the second time"

step "the update check without a network tells the user and the application goes on"
file_menu_item Up Return
# The check gives up after 10 seconds at most.
wait_for 200 has_top_windows 2 || fail "no message within the time-out of the update check"
[ "$(newest_size)" != "290x245" ] || fail "the About box opened instead of the message"
dismiss_newest Return "the message did not close"
# No download offer follows a check that could not be made.
file_menu_item Up Up Up Return
wait_for 150 has_top_windows 2 || fail "the application no longer answers after the update check"
[ "$(newest_size)" = "290x245" ] || fail "a window other than the About box appeared: $(newest_size)"
dismiss_newest Escape "the About box did not close"

step "Ctrl+Q quits"
quit_app
echo "1 passed, 0 failed"
