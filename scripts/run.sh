#!/usr/bin/env bash
# Starts Ombrelis, or says how to when there is no display to show it on.
set -euo pipefail
binary=${1:-build/bin/ombrelis}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<MSG
No display found (DISPLAY and WAYLAND_DISPLAY are unset), so Ombrelis cannot open its window.
On a machine without a screen, start it under a virtual X server:
    xvfb-run -a $binary
MSG
  exit 1
fi
exec "$binary"
