#!/usr/bin/env bash
# Times ombrelis-cli encode and decode against coreutils base64 on the same
# 64 MiB of random printable text, in the same run, best of three each, and
# prints the ratios. The carrier holds four times as many bytes as base64's
# output (16 bytes per 3 message bytes instead of 4), so it is the larger write.
#
# Usage: bench/cli_vs_base64.sh [path/to/ombrelis-cli]   (default build/bin/ombrelis-cli)
set -euo pipefail

cli=${1:-build/bin/ombrelis-cli}
readonly size_bytes=$((64 * 1024 * 1024))
readonly runs=3

if [[ ! -x $cli ]]; then
  echo "ombrelis-cli not found at '$cli'; pass its path as the first argument" >&2
  exit 2
fi
command -v base64 >/dev/null || { echo "base64 (coreutils) is required" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "Generating $((size_bytes / 1024 / 1024)) MiB of random printable text in $work"
# Printable ASCII without '<', so that the text cannot hold the line token
# "<LF>" (which comes back as a line break) and must decode byte for byte.
# tr stops on SIGPIPE once head has enough, which is not a failure here.
{ LC_ALL=C tr -dc ' -;=-~' </dev/urandom || true; } | head -c "$size_bytes" >"$work/message.txt"
printf 'Lorem ipsum dolor sit amet.' >"$work/cover.txt"

now_ns() { date +%s%N; }

ombrelis_encode() { "$cli" encode --cover "$work/cover.txt" --message "$work/message.txt" >"$work/carrier.txt"; }
ombrelis_decode() { "$cli" decode "$work/carrier.txt" >"$work/decoded.txt"; }
base64_encode() { base64 -w0 "$work/message.txt" >"$work/message.b64"; }
base64_decode() { base64 -d "$work/message.b64" >"$work/decoded.b64.txt"; }

declare -A output_of=(
  [ombrelis_encode]=carrier.txt [ombrelis_decode]=decoded.txt
  [base64_encode]=message.b64 [base64_decode]=decoded.b64.txt)
declare -A best_ms=()
# Runs one step and keeps its best wall time in milliseconds. The previous
# output is removed and pending writes are flushed beforehand, untimed, so that
# no step pays for truncating or writing back another step's file.
timed() {
  local start elapsed
  rm -f "$work/${output_of[$1]}"
  sync
  start=$(now_ns)
  "$1"
  elapsed=$(( ($(now_ns) - start) / 1000000 ))
  if [[ -z ${best_ms[$1]:-} ]] || ((elapsed < best_ms[$1])); then
    best_ms[$1]=$elapsed
  fi
}

# The tools take turns within each round, so that both meet the same load.
for ((round = 0; round < runs; round++)); do
  timed ombrelis_encode
  timed base64_encode
  timed ombrelis_decode
  timed base64_decode
done

cmp -s "$work/message.txt" "$work/decoded.txt" || { echo "FAIL: ombrelis-cli decode did not give the message back" >&2; exit 1; }
cmp -s "$work/message.txt" "$work/decoded.b64.txt" || { echo "FAIL: base64 -d did not give the message back" >&2; exit 1; }

report() { # label ombrelis_ms base64_ms
  awk -v label="$1" -v ours="$2" -v theirs="$3" -v mib="$((size_bytes / 1024 / 1024))" 'BEGIN {
    o = (ours > 0 ? ours : 1); t = (theirs > 0 ? theirs : 1)
    printf "%-7s ombrelis-cli %6d ms (%7.1f MiB/s)   base64 %6d ms (%7.1f MiB/s)   ratio %.2f\n",
           label, ours, mib * 1000 / o, theirs, mib * 1000 / t, o / t
  }'
}

echo "Best of $runs, message throughput:"
report encode "${best_ms[ombrelis_encode]}" "${best_ms[base64_encode]}"
report decode "${best_ms[ombrelis_decode]}" "${best_ms[base64_decode]}"
echo "Round trip checked: the decoded text equals the message."
