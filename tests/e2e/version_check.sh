#!/usr/bin/env bash
# Both programs print the project's one version, the window's without a display.
#   version_check.sh OMBRELIS OMBRELIS_CLI VERSION
set -euo pipefail
gui=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" --version)
cli=$("$2" --version)
[ "$gui" = "ombrelis $3" ] || { echo "FAIL: ombrelis --version printed '$gui'"; exit 1; }
[ "$cli" = "ombrelis-cli $3" ] || { echo "FAIL: ombrelis-cli --version printed '$cli'"; exit 1; }
echo "1 passed, 0 failed"
