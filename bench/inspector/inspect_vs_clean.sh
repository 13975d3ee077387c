#!/usr/bin/env bash
# Times ombrelis-cli inspect against clean --all on the same 30 MB text, best of
# three, with the peak memory of each (/usr/bin/time). The text mixes French
# prose, emoji sequences that keep their selectors and joiners, and scattered
# zero-width, bidirectional and soft-hyphen characters on every line; one line in
# a thousand also hides a message of each kind (the messages are what inspect
# keeps in memory). The ratio is taken on processor time (user + system), which
# other work on a shared machine does not stretch; wall time is shown too.
# Targets: inspect within 3x of clean --all; peak memory under 16 MiB for both.
#
# Usage: bench/inspector/inspect_vs_clean.sh [path/to/ombrelis-cli]   (default build/bin/ombrelis-cli)
set -euo pipefail

cli=${1:-build/bin/ombrelis-cli}
readonly runs=3
readonly peak_limit_kib=$((16 * 1024))

if [[ ! -x $cli ]]; then
  echo "ombrelis-cli not found at '$cli'; pass its path as the first argument" >&2
  exit 2
fi
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time (Debian package 'time') is required" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/text.txt" <<'PY'
import base64, sys
def payload(text):
    return "".join(chr(0xE0100 + ord(c)) for c in base64.b64encode(text.encode()).decode())
def tags(text):
    return "".join(chr(0xE0000 + ord(c)) for c in text)
def zero_width(text):
    return "".join("\u200c" if (b >> i) & 1 else "\u200b" for b in text.encode() for i in range(7, -1, -1))
line = (
    "Le vieux phare veillait sur la baie, et chaque soir la lumière balayait les rochers "
    "où l'écume se brisait. I \u2764\ufe0f it \U0001F468\u200d\U0001F469\u200d\U0001F467 "
    "mi\u200bcro\u00adscope \u202eabc\u202c \u0645\u06cc\u200c\u062e\u0648\u0627\u0647\u0645.\n")
hiding = "ici" + tags("note") + " là" + zero_width("ok") + " fin" + payload("rendez-vous") + ".\n"
block = ((line * 999) + hiding).encode()
target = 30_000_000
with open(sys.argv[1], "wb") as out:
    out.write(block * (target // len(block) + 1))
PY

now_ns() { date +%s%N; }

# best wall ms, best processor ms, peak KiB for one command.
measure() { # command...
  local best="" best_cpu="" peak=0 start elapsed kib cpu
  for ((round = 0; round < runs; round++)); do
    start=$(now_ns)
    /usr/bin/time -q -f "%M %U %S" -o "$work/usage" "$@" >/dev/null || true
    elapsed=$(( ($(now_ns) - start) / 1000000 ))
    read -r kib user system <"$work/usage"
    cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%d", (u + s) * 1000 }')
    ((kib > peak)) && peak=$kib
    if [[ -z $best ]] || ((elapsed < best)); then best=$elapsed; fi
    if [[ -z $best_cpu ]] || ((cpu < best_cpu)); then best_cpu=$cpu; fi
  done
  echo "$best $best_cpu $peak"
}

size=$(stat -c %s "$work/text.txt")
read -r inspect_ms inspect_cpu inspect_kib < <(measure "$cli" inspect "$work/text.txt" --json)
read -r clean_ms clean_cpu clean_kib < <(measure "$cli" clean --all "$work/text.txt")
awk -v s="$size" -v i="$inspect_ms" -v c="$clean_ms" -v ic="$inspect_cpu" -v cc="$clean_cpu" \
    -v ik="$inspect_kib" -v ck="$clean_kib" 'BEGIN {
  ic1 = (ic > 0 ? ic : 1); cc1 = (cc > 0 ? cc : 1)
  printf "%.1f MB\n", s / 1e6
  printf "inspect      %6d ms processor (%4.0f MB/s), %6d ms wall, %6.1f MiB peak\n", ic, s / 1e3 / ic1, i, ik / 1024
  printf "clean --all  %6d ms processor (%4.0f MB/s), %6d ms wall, %6.1f MiB peak\n", cc, s / 1e3 / cc1, c, ck / 1024
  printf "inspect/clean --all %.2f\n", ic1 / cc1
}'
failed=0
if ((inspect_kib >= peak_limit_kib || clean_kib >= peak_limit_kib)); then
  echo "FAIL: peak memory above 16 MiB" >&2; failed=1
fi
if ((inspect_cpu > 3 * clean_cpu + 20)); then
  echo "FAIL: inspect slower than three times clean --all" >&2; failed=1
fi
exit "$failed"
