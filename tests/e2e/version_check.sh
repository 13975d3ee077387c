#!/usr/bin/env bash
# Both programs print the project's one version, and the window its usage,
# without a display and without opening a window.
#   version_check.sh OMBRELIS OMBRELIS_CLI VERSION
set -euo pipefail
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
gui=$(headless "$1" --version)
cli=$("$2" --version)
[ "$gui" = "ombrelis $3" ] || { echo "FAIL: ombrelis --version printed '$gui'"; exit 1; }
[ "$cli" = "ombrelis-cli $3" ] || { echo "FAIL: ombrelis-cli --version printed '$cli'"; exit 1; }
# Without a display the window would refuse to start: the usage shows that it did not try.
for option in --help -h; do
  usage=$(headless "$1" "$option" 2>&1) || { echo "FAIL: ombrelis $option failed"; exit 1; }
  [[ $usage == "Usage: ombrelis [FILE]"* && $usage == *--version* ]] ||
    { echo "FAIL: ombrelis $option printed '$usage'"; exit 1; }
done
# After "--" an option is a file's name: nothing is answered on the terminal.
if headless "$1" -- --help >/dev/null 2>&1; then
  echo "FAIL: ombrelis -- --help did not try to open the window"; exit 1
fi
echo "4 passed, 0 failed"
