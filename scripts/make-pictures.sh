#!/usr/bin/env bash
# Renders the committed PNG pictures from their SVG sources. Run by hand after
# editing a source; the build never runs it. Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../resources"

rsvg-convert --width 64 --height 64 icons/ombrelis.svg --output icons/ombrelis-64.png
rsvg-convert --width 128 --height 128 shredder.svg --output shredder-128.png

# The desktop's icon theme sizes, named after the application's id.
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "icons/hicolor/${size}x${size}"
  rsvg-convert --width "$size" --height "$size" icons/ombrelis.svg \
    --output "icons/hicolor/${size}x${size}/fr.ombrelis.Ombrelis.png"
done
