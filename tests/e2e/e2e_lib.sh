# Shared steps of the end-to-end scripts: a virtual X server, the real
# application, and the ways a user reaches it (keyboard, mouse, clipboard).
# Source it, then call start_xvfb and start_app "$app" [ARGS...].
# It sets: work (a scratch folder), main (the main window's id), app_pid.

work=$(mktemp -d)
# A home of its own, so that scripts running side by side (ctest -j) share no
# settings, word lists or caches; each also has its own display and clipboard.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME"
# The scripts read the French interface, whatever the machine's language; a
# script about another language sets app_language before start_app. Only the
# application gets it: the tools the scripts run keep their own language.
app_language=fr
xvfb_pid=
app_pid=

e2e_cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/app.log" ] && { echo "--- application output:" >&2; cat "$work/app.log" >&2; }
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
# The application's windows on screen, menus (override-redirect windows) apart
# from the others. The About box has no title, so windows are found by class.
shown_windows() { xdotool search --onlyvisible --classname '.+' 2>/dev/null || true; }
is_menu() { xwininfo -id "$1" -all 2>/dev/null | grep -q 'Override Redirect State: yes'; }
popups() { for w in $(shown_windows); do is_menu "$w" && echo "$w"; done; }
top_windows() { for w in $(shown_windows); do is_menu "$w" || echo "$w"; done; }
has_popups() { [ "$(popups | wc -l)" -eq "$1" ]; }
has_top_windows() { [ "$(top_windows | wc -l)" -eq "$1" ]; }
newest_window() { top_windows | grep -vx "$main" | sort -n | tail -1; }

# The newest visible window other than the main one.
newest_dialog() { xdotool search --onlyvisible --name '.+' | grep -vx "$main" | tail -1; }
# Gives the keyboard to the newest visible window (there is no window manager).
focus_dialog() { xdotool windowfocus --sync "$(newest_dialog)"; }
window_hash() { xwd -id "${1:-$main}" -silent | md5sum | cut -d' ' -f1; }
window_changed_from() { [ "$(window_hash)" != "$1" ]; }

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

clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
clipboard_is_not() { ! clipboard_is "$1"; }

# The text of the area under (x, y) in the main window, through the clipboard.
# A marker goes into the clipboard first: the copy has arrived once it is gone.
# An empty area copies nothing, so it gives nothing once the wait is over.
area_text() {
  local marker="e2e-clipboard-marker-$$-$RANDOM"
  # xclip stays behind to serve the marker: it must not hold our output open.
  printf %s "$marker" | xclip -i -selection clipboard >/dev/null 2>&1
  wait_for 50 clipboard_is "$marker" || fail "the clipboard did not take a marker"
  xdotool mousemove --window "$main" "$1" "$2" click 1
  xdotool key ctrl+a ctrl+c
  if wait_for 50 clipboard_is_not "$marker"; then
    xclip -o -selection clipboard
  fi
}

# Opens a top-level menu by clicking its title at x in the main window, waits
# until it shows, then presses the given keys.
choose_from_menu() {
  local x=$1 shown
  shift
  shown=$(settled_hash) || fail "the window never settled"
  xdotool mousemove --window "$main" "$x" 9 click 1
  wait_for 50 hash_differs "$shown" || fail "the menu at x=$x did not open"
  xdotool key --delay 80 "$@"
}

# Types a file name into the file dialog in front and confirms it; a completion
# list may take the first Return.
choose_file() {
  focus_dialog
  local dialog
  dialog=$(newest_dialog)
  xdotool type --delay 20 "$1"
  xdotool key Return
  if ! wait_for 20 bash -c "! xdotool search --onlyvisible --name '.+' 2>/dev/null | grep -qx $dialog"; then
    xdotool key Return
  fi
  wait_for 50 bash -c "! xdotool search --onlyvisible --name '.+' 2>/dev/null | grep -qx $dialog" ||
    fail "the file dialog did not take '$1'"
}

# Dismisses the newest dialog with Return and waits until only the main window
# is left.
accept_dialog() {
  focus_dialog
  xdotool key Return
  wait_for 50 has_windows 1 || fail "the dialog did not close"
}

start_xvfb() {
  command -v Xvfb >/dev/null || fail "Xvfb is not installed"
  Xvfb -displayfd 3 -screen 0 1440x900x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_for 100 test -s "$work/display" || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$work/display")"
  wait_for 100 xdotool getdisplaygeometry >/dev/null 2>&1 || fail "cannot reach Xvfb on $DISPLAY"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

# Starts the application with the given arguments and waits for its window.
start_app() {
  export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  LANGUAGE=$app_language "$@" >"$work/app.log" 2>&1 &
  app_pid=$!
  wait_for 200 _app_window_shown || fail "no window appeared"
  main=$(xdotool search --onlyvisible --name '.+' | head -1)
}
_app_window_shown() {
  kill -0 "$app_pid" 2>/dev/null || fail "the application stopped"
  [ "$(visible_windows)" -ge 1 ]
}

# Quits with Ctrl+Q and checks the exit status.
quit_app() {
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool key ctrl+q
  wait_for 100 bash -c "! kill -0 $app_pid 2>/dev/null" || fail "the application did not quit"
  local status=0
  wait "$app_pid" || status=$?
  app_pid=
  [ "$status" -eq 0 ] || fail "the application exited with status $status"
}
