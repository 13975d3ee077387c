#!/usr/bin/env bash
# Passphrase protection in the real application: protect, copy, and paste the
# carrier back through the real passphrase dialogs, a wrong passphrase first.
# The command-line tool checks the copied carrier on its own.
#   protection_e2e.sh OMBRELIS OMBRELIS_CLI
set -euo pipefail

app=$1
cli=$2
# shellcheck source=e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

passphrase='cheval correct agrafe'
cover='Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore et dolore magna aliqua.'
message='rendez-vous a midi'

# The newest dialog's title starts with $1 (the window system may add the
# application's name).
dialog_titled() { [[ "$(xdotool getwindowname "$(newest_dialog)" 2>/dev/null)" == "$1"* ]]; }

# Anchored: while protection is on, the main window's title ends in "message protégé".
reveal_dialog_gone() { ! xdotool search --onlyvisible --name '^Message protégé' >/dev/null 2>&1; }

# Types a passphrase into the field that has the focus in the newest dialog.
type_into_dialog() {
  focus_dialog
  xdotool type --delay 20 "$1"
}

start_xvfb
step "start the application"
start_app "$app"

step "type a cover and a message"
xdotool mousemove --window "$main" 100 100 click 1
xdotool type --delay 5 "$cover"
xdotool mousemove --window "$main" 100 300 click 1
xdotool type --delay 20 "$message"

step "Options > Protéger par une phrase secrète...: two entries, then OK"
# "Générer un texte LOREM IPSUM...", a separator, "Masquer le message caché", then this item.
choose_from_menu 143 Down Down Down Return
wait_for 50 has_windows 2 || fail "no passphrase dialog"
dialog_titled 'Phrase secrète' || fail "the dialog is titled '$(xdotool getwindowname "$(newest_dialog)")'"
type_into_dialog "$passphrase"
xdotool key Tab
xdotool type --delay 20 "$passphrase"
xdotool key Return
wait_for 50 has_windows 1 || fail "the passphrase dialog did not close"
# The window system may add the application's name.
wait_for 50 bash -c "[[ \"\$(xdotool getwindowname $main)\" == 'Ombrelis — message protégé'* ]]" ||
  fail "the title is '$(xdotool getwindowname "$main")' while protection is on"

step "copy the protected carrier through the Edit menu"
choose_from_menu 85 Up Up Return
# The key is derived first, under the busy cursor.
wait_for 100 has_windows 2 || fail "no message box after copying"
accept_dialog
xclip -o -selection clipboard >"$work/carrier.txt"
[[ "$(head -c 60 "$work/carrier.txt")" == "Lorem ipsum"* ]] || fail "the carrier does not start with the cover"

step "the command-line tool reads the carrier only with the passphrase"
status=0
"$cli" decode "$work/carrier.txt" >/dev/null 2>&1 || status=$?
[ "$status" -eq 4 ] || fail "decode without a passphrase exited with $status, not 4"
printf '%s\n' "$passphrase" >"$work/passphrase.txt"
[ "$("$cli" decode "$work/carrier.txt" --passphrase-file "$work/passphrase.txt")" = "$message" ] ||
  fail "the tool does not reveal the message with the passphrase"

step "\"Effacer\", then the carrier goes back on the clipboard"
button_y=$(( $(xdotool getwindowgeometry "$main" | sed -n 's/ *Geometry: [0-9]*x\([0-9]*\).*/\1/p') - 425 + 396 ))
xdotool mousemove --window "$main" 329 "$button_y" click 1
wait_for 50 clipboard_is_empty || fail "\"Effacer\" did not empty the clipboard"
xclip -selection clipboard -i <"$work/carrier.txt"

step "Coller un message secret: a wrong passphrase, then the right one"
choose_from_menu 85 Up Return
wait_for 100 dialog_titled 'Message protégé' || fail "no \"Message protégé\" dialog"
type_into_dialog 'mauvaise phrase'
xdotool key Return
wait_for 100 reveal_dialog_gone || fail "the passphrase dialog did not close"
wait_for 100 has_windows 2 || fail "no message after a wrong passphrase"
# Dismissing the message brings the passphrase dialog straight back.
focus_dialog
xdotool key Return
wait_for 100 dialog_titled 'Message protégé' || fail "the dialog was not asked again"
type_into_dialog "$passphrase"
xdotool key Return
wait_for 100 reveal_dialog_gone || fail "the passphrase dialog did not close"
wait_for 100 has_windows 2 || fail "no message after the right passphrase"
accept_dialog

step "both areas are back"
[ "$(area_text 100 100)" = "$cover" ] || fail "cover area: '$(area_text 100 100)'"
[ "$(area_text 100 300)" = "$message" ] || fail "message area: '$(area_text 100 300)'"

step "quit"
quit_app
echo "1 passed, 0 failed"
