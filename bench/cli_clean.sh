#!/usr/bin/env bash
# Times ombrelis-cli clean against decode on the same file, best of three, and
# measures the peak memory of each (/usr/bin/time): a 1 MB cover holding a
# 90 KB message, and a 200 MB carrier. Targets: clean within 2x of decode,
# peak memory under 16 MiB, whatever the file's size.
#
# Usage: bench/cli_clean.sh [path/to/ombrelis-cli]   (default build/bin/ombrelis-cli)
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

python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
open(f"{work}/cover.txt", "w").write("a" * 1_000_000)
open(f"{work}/message.txt", "w").write("m" * 90_000)
open(f"{work}/big-cover.txt", "w").write(("Lorem ipsum dolor sit amet. " * 37 + "\n") * 200_000)
open(f"{work}/big-message.txt", "w").write("secret " * 100_000)
PY
"$cli" encode --cover "$work/cover.txt" --message "$work/message.txt" -o "$work/small.txt"
"$cli" encode --cover "$work/big-cover.txt" --message "$work/big-message.txt" -o "$work/large.txt"
rm "$work/big-cover.txt"

now_ns() { date +%s%N; }

# best_ms peak_kib for one command.
measure() { # name command...
  local best="" peak=0 start elapsed kib
  for ((round = 0; round < runs; round++)); do
    start=$(now_ns)
    # To /dev/null: the ratio compares the work, not the disk that takes the 200 MB.
    /usr/bin/time -q -f %M -o "$work/peak" "$@" >/dev/null
    elapsed=$(( ($(now_ns) - start) / 1000000 ))
    kib=$(<"$work/peak")
    ((kib > peak)) && peak=$kib
    if [[ -z $best ]] || ((elapsed < best)); then best=$elapsed; fi
  done
  echo "$best $peak"
}

failed=0
for file in small large; do
  size=$(stat -c %s "$work/$file.txt")
  read -r clean_ms clean_kib < <(measure "$cli" clean "$work/$file.txt")
  read -r decode_ms decode_kib < <(measure "$cli" decode "$work/$file.txt")
  awk -v f="$file" -v s="$size" -v c="$clean_ms" -v d="$decode_ms" -v ck="$clean_kib" -v dk="$decode_kib" 'BEGIN {
    cc = (c > 0 ? c : 1); dd = (d > 0 ? d : 1)
    printf "%-5s %7.1f MB  clean %6d ms %6.1f MiB peak   decode %6d ms %6.1f MiB peak   clean/decode %.2f\n",
           f, s / 1e6, c, ck / 1024, d, dk / 1024, cc / dd
  }'
  if ((clean_kib >= peak_limit_kib || decode_kib >= peak_limit_kib)); then
    echo "FAIL: peak memory above 16 MiB" >&2; failed=1
  fi
  if ((clean_ms > 2 * decode_ms + 20)); then
    echo "FAIL: clean slower than twice decode" >&2; failed=1
  fi
done
"$cli" clean "$work/small.txt" | cmp -s - "$work/cover.txt" || { echo "FAIL: clean did not give the cover back" >&2; failed=1; }
exit "$failed"
