#!/usr/bin/env bash
# Renders the committed PNG pictures from their SVG sources. Run by hand after
# editing a source; the build never runs it. Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../resources"

rsvg-convert --width 64 --height 64 icons/ombrelis.svg --output icons/ombrelis-64.png
rsvg-convert --width 128 --height 128 shredder.svg --output shredder-128.png
