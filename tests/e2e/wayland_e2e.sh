#!/usr/bin/env bash
# The real application on Wayland: weston runs on a virtual X server (its X11
# back end gives it a keyboard seat, the headless one has none), the
# application talks only Wayland to it, and the keyboard reaches it through
# weston's window. Checks that it starts, that a carrier copied by another
# Wayland client pastes into it and reveals its message, that its own copy
# reaches other clients, and that its message dialogs open and close.
# Usage: wayland_e2e.sh OMBRELIS OMBRELIS_CLI
set -euo pipefail
app=$1
cli=$2
# shellcheck source=e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

for tool in weston wl-copy wl-paste; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

weston_pid=
wl_cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  app_pid=
  if [ -n "$weston_pid" ]; then
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
  fi
  e2e_cleanup
}
trap wl_cleanup EXIT

start_xvfb
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=ombrelis-e2e

step "weston starts on the virtual X server"
weston --backend=x11-backend.so --socket="$socket" --width=1024 --height=768 --idle-time=0 \
  >"$work/weston.log" 2>&1 &
weston_pid=$!
wait_for 200 test -S "$XDG_RUNTIME_DIR/$socket" || { cat "$work/weston.log" >&2; fail "weston did not start"; }
export WAYLAND_DISPLAY=$socket
output=
# Weston's one X window (xdotool does not find it by its name).
find_output() {
  output=$(xwininfo -root -tree | awk '/"Weston Compositor/ { print $1; exit }')
  [ -n "$output" ]
}
wait_for 100 find_output || fail "weston's window did not appear"
output_hash() { xwd -id "$output" -silent | md5sum | cut -d' ' -f1; }
output_settled() {
  local previous current
  previous=$(output_hash)
  for _ in $(seq 80); do
    sleep 0.1
    current=$(output_hash)
    [ "$current" = "$previous" ] && { echo "$current"; return 0; }
    previous=$current
  done
  return 1
}
output_differs() { [ "$(output_hash)" != "$1" ]; }
output_is() { [ "$(output_hash)" = "$1" ]; }
desktop=$(output_settled) || fail "weston's desktop never settled"

step "the application starts as a Wayland client, without X11"
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
env -u DISPLAY QT_QPA_PLATFORM=wayland "$app" >"$work/app.log" 2>&1 &
app_pid=$!
alive() { kill -0 "$app_pid" 2>/dev/null || fail "the application stopped"; }
shown() { alive; output_differs "$desktop"; }
wait_for 300 shown || fail "no window appeared on weston"
opened=$(output_settled) || fail "the window never settled"
# Weston gives the keyboard to the new window; its own X window takes the keys.
xdotool windowfocus --sync "$output"
keys() { xdotool key --delay 120 "$@"; }

# A carrier made by the command-line companion, as another program sends it.
printf 'Bonjour à tous.' >"$work/cover.txt"
"$cli" encode --cover "$work/cover.txt" --message-text 'rendez-vous à midi' -o "$work/carrier.txt"

step "a carrier copied by another client pastes and reveals its message (Ctrl+Maj+V)"
wl-copy --type text/plain <"$work/carrier.txt"
xdotool windowfocus --sync "$output"
keys ctrl+shift+v
wait_for 100 output_differs "$opened" || fail "pasting showed nothing"
pasted=$(output_settled) || fail "the window never settled after pasting"
[ "$pasted" != "$opened" ] || fail "no message dialog after pasting"

step "the message dialog closes with Return"
keys Return
wait_for 100 output_differs "$pasted" || fail "the dialog did not close"
output_settled >/dev/null || fail "the window never settled after the dialog"
alive

step "its own copy reaches other clients (Ctrl+Maj+C)"
wl-copy --clear
before_copy=$(output_settled) || fail "the window never settled before copying"
keys ctrl+shift+c
copied_text() { wl-paste --no-newline --type text/plain 2>/dev/null >"$work/copied.txt" && [ -s "$work/copied.txt" ]; }
wait_for 100 copied_text || fail "nothing reached the clipboard"
[ "$("$cli" decode "$work/copied.txt")" = 'rendez-vous à midi' ] || fail "the copied carrier hides '$("$cli" decode "$work/copied.txt")'"
cmp -s <(head -c "$(wc -c <"$work/cover.txt")" "$work/copied.txt") "$work/cover.txt" ||
  fail "the copied carrier's cover is not the pasted one"
# The clipboard is filled before the message saying so is shown: Return waits for it.
wait_for 100 output_differs "$before_copy" || fail "no message dialog after copying"
output_settled >/dev/null || fail "the window never settled after copying"
keys Return
output_settled >/dev/null || fail "the window never settled after copying"

step "the application quits with Ctrl+Q"
# wl-paste takes the keyboard focus for a moment to read the clipboard, and
# weston gives it back to the window only after a while: a Ctrl+Q sent
# before then reaches no one, so it is sent again until the window has it.
quit_sent() {
  keys ctrl+q
  wait_for 30 bash -c "! kill -0 $app_pid 2>/dev/null"
}
wait_for 4 quit_sent || fail "the application did not quit"
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the application exited with status $status"
grep -qi "xcb" "$work/app.log" && fail "the application fell back to X11"

echo "wayland end to end: all checks passed"
