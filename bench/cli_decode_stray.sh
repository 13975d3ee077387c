#!/usr/bin/env bash
# Peak memory and time of ombrelis-cli decode (best of three, /usr/bin/time) on
# large texts whose first payload character spells nothing: a Japanese text with
# one ideographic variation selector (U+E0100) near its start, and an ASCII text
# with the same stray character; a plain carrier of the same size for the time a
# decode takes, and detect on the Japanese text for comparison. Target: peak
# memory under 16 MiB, whatever the file's size.
#
# Usage: bench/cli_decode_stray.sh [path/to/ombrelis-cli [size in MiB]]
#        (default build/bin/ombrelis-cli, 256 MiB)
set -euo pipefail

cli=${1:-build/bin/ombrelis-cli}
size_mib=${2:-256}
readonly runs=3
readonly peak_limit_kib=$((16 * 1024))

if [[ ! -x $cli ]]; then
  echo "ombrelis-cli not found at '$cli'; pass its path as the first argument" >&2
  exit 2
fi
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time (Debian package 'time') is required" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" "$size_mib" <<'PY'
import sys
work, size = sys.argv[1], int(sys.argv[2]) << 20
selector = "\U000E0100"
def write(name, head, line):
    block = (line * (1 + (1 << 20) // len(line.encode())))
    with open(f"{work}/{name}", "w", encoding="utf-8") as out:
        out.write(head)
        written = len(head.encode())
        encoded = len(block.encode())
        while written < size:
            out.write(block)
            written += encoded
write("japanese.txt", "葛" + selector + "城市の文章。\n", "日本語の文章を読む。漢字とかなの文。\n")
write("ascii.txt", "x" + selector + "\n", "Lorem ipsum dolor sit amet, consectetur adipiscing elit.\n")
write("cover.txt", "", "Lorem ipsum dolor sit amet, consectetur adipiscing elit.\n")
open(f"{work}/message.txt", "w").write("secret " * 100_000)
PY
"$cli" encode --cover "$work/cover.txt" --message "$work/message.txt" -o "$work/carrier.txt"
rm "$work/cover.txt"

now_ns() { date +%s%N; }

# best_ms peak_kib for one command; its exit status is ignored (1: nothing hidden).
measure() { # command...
  local best="" peak=0 start elapsed kib
  for ((round = 0; round < runs; round++)); do
    start=$(now_ns)
    /usr/bin/time -q -f %M -o "$work/peak" "$@" >/dev/null 2>"$work/err" || true
    elapsed=$(( ($(now_ns) - start) / 1000000 ))
    kib=$(tail -n 1 "$work/peak")
    ((kib > peak)) && peak=$kib
    if [[ -z $best ]] || ((elapsed < best)); then best=$elapsed; fi
  done
  echo "$best $peak"
}

failed=0
report() { # label file command...
  local label=$1 file=$2 ms kib
  shift 2
  read -r ms kib < <(measure "$@" "$work/$file")
  awk -v l="$label" -v s="$(stat -c %s "$work/$file")" -v m="$ms" -v k="$kib" 'BEGIN {
    printf "%-26s %7.1f MB  %6d ms  %7.1f MiB peak\n", l, s / 1e6, m, k / 1024
  }'
  if ((kib >= peak_limit_kib)); then
    echo "FAIL: $label: peak memory above 16 MiB" >&2; failed=1
  fi
}
report "decode, Japanese + IVS" japanese.txt "$cli" decode
report "decode, ASCII + stray" ascii.txt "$cli" decode
report "detect, Japanese + IVS" japanese.txt "$cli" detect
report "decode, plain carrier" carrier.txt "$cli" decode
"$cli" decode "$work/carrier.txt" | cmp -s - "$work/message.txt" ||
  { echo "FAIL: decode did not give the message back" >&2; failed=1; }
exit "$failed"
