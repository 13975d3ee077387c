#!/usr/bin/env bash
# The application's start against a bare Qt window with the same controls
# (bench/startup/bare_window.cpp), side by side under one virtual X server:
# the two programs in turn, RUNS times each, each run timed from its start to
# its first mapped window, with its resident memory then and SETTLE_MS later.
# Prints each run, then the medians and the median of the ratios pair by pair
# (the machine's speed drifts less within a pair than across the whole run).
#
# Usage: bench/startup_vs_bare.sh [BUILD_DIR] [RUNS] [SETTLE_MS]
#        (defaults: build-bench, 15, 1500); build the targets ombrelis,
#        bench_bare_window and bench_first_map there first (Release).
set -euo pipefail

build=${1:-build-bench}
runs=${2:-15}
settle_ms=${3:-1500}
app=$build/bin/ombrelis
bare=$build/bin/bench_bare_window
watch=$build/bin/bench_first_map
for program in "$app" "$bare" "$watch"; do
  [[ -x $program ]] || { echo "missing $program: build it in $build first" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is required (apt-get install xvfb)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number, and the server ready before the first run.
display=99
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1440x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do
  [[ -e /tmp/.X11-unix/X$display ]] && break
  sleep 0.1
done
unset QT_QPA_PLATFORM
# A personal data folder of its own, so the user's word list is not read.
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$work/runtime"

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
# One warm-up each: the first start reads the libraries from disk.
"$watch" 0 "$app" >/dev/null
"$watch" 0 "$bare" >/dev/null
printf '%-4s %12s %12s %14s %14s\n' run app_ms bare_ms app_rss_kb bare_rss_kb
for i in $(seq "$runs"); do
  a=$("$watch" "$settle_ms" "$app")
  b=$("$watch" "$settle_ms" "$bare")
  echo "$i $a | $b" >>"$work/runs"
  field() { sed -n "s/.*$1=\([0-9.-]*\).*/\1/p" <<<"$2"; }
  printf '%-4s %12s %12s %14s %14s\n' "$i" "$(field map_ms "$a")" "$(field map_ms "$b")" \
    "$(field rss_map_kb "$a")/$(field rss_settled_kb "$a")" \
    "$(field rss_map_kb "$b")/$(field rss_settled_kb "$b")"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$work/runs" <<'PY'
import re, statistics, sys
rows = []
for line in open(sys.argv[1]):
    app, bare = line.split('|')
    get = lambda text, key: float(re.search(key + r'=([0-9.-]+)', text).group(1))
    rows.append({k: (get(app, k), get(bare, k)) for k in ('map_ms', 'rss_map_kb', 'rss_settled_kb')})
for key, label in (('map_ms', 'first map (ms)'), ('rss_map_kb', 'RSS at map (kB)'),
                   ('rss_settled_kb', 'RSS settled (kB)')):
    a = statistics.median(r[key][0] for r in rows)
    b = statistics.median(r[key][1] for r in rows)
    ratio = statistics.median(r[key][0] / r[key][1] for r in rows)
    print(f"{label:18} app {a:9.1f}  bare {b:9.1f}  ratio (median of pairs) {ratio:.2f}")
PY
