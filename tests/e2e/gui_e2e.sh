#!/usr/bin/env bash
# Drives the real application under a virtual X server, as a user would:
# keyboard, mouse and the system clipboard, nothing in-process.
#   gui_e2e.sh OMBRELIS OMBRELIS_CLI
set -euo pipefail

app=$1
cli=$2
work=$(mktemp -d)
xvfb_pid=
app_pid=

cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

step() { echo "-- $*"; }

# Waits up to $1 tenths of a second for the command in the remaining arguments.
wait_for() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

visible_windows() { xdotool search --onlyvisible --name '.+' 2>/dev/null | wc -l; }
has_windows() { [ "$(visible_windows)" -eq "$1" ]; }
# Gives the keyboard to the newest visible window (there is no window manager).
focus_dialog() {
  local dialog
  dialog=$(xdotool search --onlyvisible --name '.+' | grep -vx "$main" | tail -1)
  xdotool windowfocus --sync "$dialog"
}
window_hash() { xwd -id "$main" -silent | md5sum | cut -d' ' -f1; }

# The window's picture once it stops changing (two reads in a row agree).
settled_hash() {
  local previous current
  previous=$(window_hash)
  for _ in $(seq 50); do
    sleep 0.1
    current=$(window_hash)
    if [ "$current" = "$previous" ]; then
      echo "$current"
      return 0
    fi
    previous=$current
  done
  return 1
}
hash_differs() { [ "$(window_hash)" != "$1" ]; }
hash_is() { [ "$(window_hash)" = "$1" ]; }
clipboard_is_empty() { [ -z "$(xclip -o -selection clipboard 2>/dev/null)" ]; }

# Opens a top-level menu by clicking its title, waits until it shows, then
# presses the given keys.
choose_from_menu() {
  local x=$1 shown
  shift
  shown=$(settled_hash) || fail "the window never settled"
  xdotool mousemove --window "$main" "$x" 9 click 1
  wait_for 50 hash_differs "$shown" || fail "the menu at x=$x did not open"
  xdotool key --delay 80 "$@"
}

command -v Xvfb >/dev/null || fail "Xvfb is not installed"
Xvfb -displayfd 3 -screen 0 1440x900x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for 100 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
wait_for 100 xdotool getdisplaygeometry >/dev/null 2>&1 || fail "cannot reach Xvfb on $DISPLAY"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

step "start the application"
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
"$app" >"$work/app.log" 2>&1 &
app_pid=$!
app_window_shown() {
  kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.log" >&2; fail "the application stopped"; }
  has_windows 1
}
wait_for 200 app_window_shown || { cat "$work/app.log" >&2; fail "no window appeared"; }
main=$(xdotool search --onlyvisible --name '.+' | head -1)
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
xdotool key Tab # the focus leaves the area, so no caret blinks in the pictures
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
