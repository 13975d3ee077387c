#!/usr/bin/env bash
# Drives the real application under a virtual X server, as a user would:
# keyboard, mouse and the system clipboard, nothing in-process.
#   gui_e2e.sh OMBRELIS OMBRELIS_CLI
set -euo pipefail

app=$1
cli=$2
# shellcheck source=e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

start_xvfb
step "start the application"
start_app "$app"
[ "$(xdotool getwindowname "$main")" = "Ombrelis" ] || fail "title is '$(xdotool getwindowname "$main")'"
position=$(xdotool getwindowgeometry "$main" | sed -n 's/ *Position: \([0-9]*,[0-9]*\).*/\1/p')
[ "$position" = "420,237" ] || fail "window at $position, not centred on the 1440x900 screen"

# The "Enregistrer..." button, in window coordinates (below the menu bar).
save_button_x=505
save_button_y=$(( $(xdotool getwindowgeometry "$main" | sed -n 's/ *Geometry: [0-9]*x\([0-9]*\).*/\1/p') - 425 + 396 ))

step "saving is unavailable while the cover is empty"
xdotool mousemove --window "$main" "$save_button_x" "$save_button_y" click 1
xdotool mousemove --window "$main" 100 100 click 1
xdotool key ctrl+s
# Events run in order: once the next keystroke shows, the earlier ones have run.
empty=$(settled_hash) || fail "the window never settled"
xdotool type 'L'
wait_for 50 hash_differs "$empty" || fail "typing in the cover changed nothing"
has_windows 1 || fail "the button or Ctrl+S opened a dialog with an empty cover"

step "typing a cover enables the button and Ctrl+S"
xdotool type --delay 30 'orem ipsum'
xdotool mousemove --window "$main" "$save_button_x" "$save_button_y" click 1
wait_for 50 has_windows 2 || fail "\"Enregistrer...\" did not open the save dialog after typing a cover"
focus_dialog
xdotool key Escape
wait_for 50 has_windows 1 || fail "the save dialog did not close"
xdotool mousemove --window "$main" 100 100 click 1
xdotool key ctrl+s
wait_for 50 has_windows 2 || fail "Ctrl+S did not open the save dialog after typing a cover"
focus_dialog
xdotool key Escape
wait_for 50 has_windows 1 || fail "the save dialog did not close"

step "copy the carrier through the Edit menu"
xdotool mousemove --window "$main" 100 300 click 1
xdotool type --delay 30 'abc'
# From the closed menu, Up reaches the last item; "Copier un message secret" is just above it.
choose_from_menu 85 Up Up Return
wait_for 50 has_windows 2 || fail "no message box after copying"
focus_dialog
xdotool key Return
wait_for 50 has_windows 1 || fail "the message box did not close"
xclip -o -selection clipboard >"$work/clipboard"
printf 'Lorem ipsum' >"$work/cover"
"$cli" encode --cover "$work/cover" --message-text abc -o "$work/expected"
cmp "$work/clipboard" "$work/expected" || fail "the clipboard does not hold the expected carrier"

step "spy mode: Alt held hides the typed message, released brings it back"
# "Générer un texte LOREM IPSUM..." comes first, then a separator.
choose_from_menu 143 Down Down Return
# The focus leaves the area, so no caret blinks in the pictures, for the
# default button, which looks the same whether Alt takes the focus or not.
xdotool key Tab Tab Tab
before=$(settled_hash) || fail "the window never settled"
xdotool keydown Alt_L
wait_for 50 hash_differs "$before" || fail "holding Alt changed nothing"
xdotool keyup Alt_L
wait_for 50 hash_is "$before" || fail "releasing Alt did not restore the message area"

step "\"Effacer\" empties the system clipboard"
xdotool mousemove --window "$main" 329 "$save_button_y" click 1
wait_for 50 clipboard_is_empty || fail "the clipboard still holds text after \"Effacer\""

step "Ctrl+Q quits"
xdotool key ctrl+q
wait_for 100 bash -c "! kill -0 $app_pid 2>/dev/null" || fail "the application did not quit"
status=0
wait "$app_pid" || status=$?
[ "$status" -eq 0 ] || { cat "$work/app.log" >&2; fail "the application exited with status $status"; }
app_pid=
echo "1 passed, 0 failed"
