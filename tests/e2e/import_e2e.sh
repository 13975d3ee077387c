#!/usr/bin/env bash
# Cover import and file cleaning in the real application: a carrier file opened
# through the File menu's own file dialog shows its cover and its message, a
# large one too; the "Nettoyer..." button strips the payload from a file on disk.
#   import_e2e.sh OMBRELIS OMBRELIS_CLI
set -euo pipefail

app=$1
cli=$2
source "$(dirname "$0")/e2e_lib.sh"

# The file dialogs open in the Desktop or the Documents folder, else in the
# home folder: make that the scratch folder, so typed names are found there.
export HOME="$work"
export XDG_CONFIG_HOME="$work/config"

# Waits until the newest dialog is another window than $1 (the one just left).
other_dialog_shown() { local now; now=$(newest_dialog || true); [ -n "$now" ] && [ "$now" != "$1" ]; }

printf 'Chère amie, à bientôt.' >"$work/cover.txt"
"$cli" encode --cover "$work/cover.txt" --message-text 'rendez-vous à midi' -o "$work/porteur.txt"
cp "$work/porteur.txt" "$work/porteur.orig"
# Over 1 MiB of short lines: the window joins them into paragraphs.
seq 1 40000 | sed 's/.*/Ligne & du grand texte de couverture./' | head -c -1 >"$work/grand-cover.txt"
"$cli" encode --cover "$work/grand-cover.txt" --message-text 'le grand secret' -o "$work/grand.txt"

start_xvfb
step "start the application"
start_app "$app"

step "open the carrier through Fichier > Ouvrir un fichier TEXTE..."
choose_from_menu 30 Down Return
wait_for 50 has_windows 2 || fail "the open dialog did not appear"
# The window system adds the application's name after the title.
[[ "$(xdotool getwindowname "$(newest_dialog)")" == "Sélectionner un fichier texte"* ]] ||
  fail "the open dialog is titled '$(xdotool getwindowname "$(newest_dialog)")'"
choose_file porteur.txt
wait_for 50 has_windows 1 || fail "a message box appeared after opening a carrier"

step "the cover area shows the cover, the message area the message"
[ "$(area_text 100 100)" = 'Chère amie, à bientôt.' ] || fail "cover area: '$(area_text 100 100)'"
[ "$(area_text 100 300)" = 'rendez-vous à midi' ] || fail "message area: '$(area_text 100 300)'"
cmp -s "$work/porteur.txt" "$work/porteur.orig" || fail "opening changed the carrier file"

step "a carrier of over 1 MiB shows its cover line for line"
choose_from_menu 30 Down Return
wait_for 50 has_windows 2 || fail "the open dialog did not appear the second time"
choose_file grand.txt
# The file is read in the background (a progress dialog shows past a second):
# the areas are copied until they hold it.
large_cover_shown() {
  area_text 100 100 >"$work/grand-shown.txt"
  cmp -s "$work/grand-shown.txt" "$work/grand-cover.txt"
}
wait_for 150 large_cover_shown ||
  fail "the large cover area does not hold the cover ($(wc -c <"$work/grand-shown.txt") bytes)"
has_windows 1 || fail "a message box appeared after opening the large carrier"
[ "$(area_text 100 300)" = 'le grand secret' ] || fail "message area: '$(area_text 100 300)'"

step "clean the carrier with the \"Nettoyer...\" button"
button_y=$(( $(xdotool getwindowgeometry "$main" | sed -n 's/ *Geometry: [0-9]*x\([0-9]*\).*/\1/p') - 425 + 396 ))
xdotool mousemove --window "$main" 95 "$button_y" click 1
wait_for 50 has_windows 2 || fail "\"Nettoyer...\" did not open a file dialog"
file_dialog=$(newest_dialog)
choose_file porteur.txt
wait_for 50 other_dialog_shown "$file_dialog" || fail "no confirmation after choosing the file"
confirmation=$(newest_dialog)
focus_dialog
xdotool key Return # "Oui" is the default button
wait_for 50 other_dialog_shown "$confirmation" || fail "no message after confirming"
accept_dialog
cmp "$work/porteur.txt" "$work/cover.txt" || fail "the cleaned file is not exactly its cover"

step "a clean file is left alone"
xdotool mousemove --window "$main" 95 "$button_y" click 1
wait_for 50 has_windows 2 || fail "\"Nettoyer...\" did not open a file dialog the second time"
before=$(stat -c %Y.%i "$work/porteur.txt")
file_dialog=$(newest_dialog)
choose_file porteur.txt
wait_for 50 other_dialog_shown "$file_dialog" || fail "no message for a file without payload"
accept_dialog
[ "$(stat -c %Y.%i "$work/porteur.txt")" = "$before" ] || fail "a file without payload was rewritten"

step "quit"
quit_app
echo "1 passed, 0 failed"
