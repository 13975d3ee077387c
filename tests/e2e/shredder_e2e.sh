#!/usr/bin/env bash
# The file shredder, driven as a user would under a virtual X server: the
# Options menu opens it, a method is picked, the real file dialog chooses a
# file, the two messages follow and the file is gone.
#   shredder_e2e.sh OMBRELIS
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"
app=$1

# The newest window's title starts with $1 (the system may append the
# application's name).
window_named() {
  local id name
  id=$(newest_dialog) || return 1
  [ -n "$id" ] || return 1
  name=$(xdotool getwindowname "$id" 2>/dev/null) || return 1
  [[ "$name" == "$1"* ]]
}

# The newest window is one of the application's message boxes (they bear its name).
message_box_shown() { window_named "Ombrelis"; }

# Waits for a message box, closes it with Return and prints its width. (Its
# text is checked by the in-process tests; here the boxes' order and sizes.)
close_message() {
  wait_for 300 message_box_shown || fail "no message box for $1"
  local box
  box=$(newest_dialog)
  xdotool getwindowgeometry "$box" | sed -n 's/ *Geometry: \([0-9]*\)x.*/\1/p'
  xdotool windowfocus --sync "$box"
  xdotool key Return
  wait_for 50 bash -c "! xdotool search --onlyvisible --name '.+' | grep -qx $box" ||
    fail "the message box for $1 did not close"
}

start_xvfb
step "start the application"
start_app "$app"

# An ASCII name: xdotool types other characters through a keymap it changes
# on the fly, which a loaded display may not have taken yet.
victim="$work/a-detruire.txt"
printf 'Rendez-vous à minuit sous le vieux pont.\n' >"$victim"

step "Options > \"Broyeur de fichiers...\" opens the shredder"
# From the closed menu, Up reaches its last item, the inspector; the
# shredder is just above it.
choose_from_menu 143 Up Up Return
wait_for 50 window_named "Broyeur de fichiers" || fail "the shredder window did not open"
shredder=$(newest_dialog)

step "pick \"DoD 5220.22-M (7 passes)\" and press the picture"
xdotool mousemove --window "$shredder" 200 96 click 1
xdotool mousemove --window "$shredder" 88 81 click 1
wait_for 50 has_windows 3 || fail "the file dialog did not open"
dialog=$(newest_dialog)
[ "$dialog" != "$shredder" ] || fail "no file dialog in front of the shredder"

step "choose the file in the file dialog"
choose_file "$victim"

step "confirm with \"Détruire\" (\"Annuler\" has the focus by default)"
wait_for 300 message_box_shown || fail "no confirmation before the erase"
confirmation=$(newest_dialog)
xdotool windowfocus --sync "$confirmation"
xdotool key Tab space

step "the engine's message, then the window's"
first_width=$(close_message "the erase")
# The window's own message names the file, so its box is the wider one.
second_width=$(close_message "the processed file")
[ "$second_width" -gt "$first_width" ] ||
  fail "the second message box ($second_width px) is not the one naming the file"
[ ! -e "$victim" ] || fail "the file is still there"
window_named "Broyeur de fichiers" || fail "the shredder window did not stay open"

step "close the shredder and quit"
xdotool windowfocus --sync "$shredder"
xdotool key Escape
wait_for 50 has_windows 1 || fail "the shredder window did not close"
quit_app
echo "1 passed, 0 failed"
