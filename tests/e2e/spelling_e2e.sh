#!/usr/bin/env bash
# Spell checking in the real application under a virtual X server: a
# misspelt word typed into the cover area is underlined in red, its correction
# is not, nor a correct sentence typed after it.
#   spelling_e2e.sh OMBRELIS
set -euo pipefail
app=$1
here=$(dirname "$0")
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"

red_in_window() { xwd -id "$main" -silent | python3 "$here/red_pixels.py"; }
has_red() { [ "$(red_in_window)" -gt 10 ]; }
has_no_red() { [ "$(red_in_window)" -eq 0 ]; }

# A data folder of its own, so the user's personal word list is not read.
export XDG_DATA_HOME="$work/data"

start_xvfb
start_app "$app"

# The dictionary loads after the window shows: the first underline is waited
# for, and tells that the checker is at work for the steps after it.
step "a misspelt word is underlined in red"
xdotool mousemove --window "$main" 100 100 click 1
xdotool type --delay 30 'Une maisson au bord de la mer '
wait_for 100 has_red || fail "the misspelt word is not underlined (red pixels: $(red_in_window))"

step "correcting it removes the underline"
xdotool key ctrl+a BackSpace
xdotool type --delay 30 'Une maison au bord de la mer '
wait_for 50 has_no_red || fail "the underline stayed after the correction"

step "a correct sentence is not underlined"
xdotool type --delay 30 'sous le soleil du soir '
# A paragraph is checked as soon as it changes: once the window stops
# changing, any underline would be drawn.
settled_hash >/dev/null || fail "the window never settled"
has_no_red || fail "a correct sentence was underlined (red pixels: $(red_in_window))"

quit_app
echo "1 passed, 0 failed"
