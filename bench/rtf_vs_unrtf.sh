#!/usr/bin/env bash
# Times the RTF reader (through `ombrelis-cli text`) against `unrtf --text` on
# the same generated Word-like document of tens of MiB, in the same run, best
# of three each, and prints the ratio.
#
# Usage: bench/rtf_vs_unrtf.sh [path/to/ombrelis-cli] [SIZE_MIB]
#        (defaults: build/bin/ombrelis-cli, 32)
set -euo pipefail

cli=${1:-build/bin/ombrelis-cli}
size_mib=${2:-32}
readonly runs=3
here=$(cd "$(dirname "$0")" && pwd)

if [[ ! -x $cli ]]; then
  echo "ombrelis-cli not found at '$cli'; pass its path as the first argument" >&2
  exit 2
fi
command -v unrtf >/dev/null || { echo "unrtf is required (apt-get install unrtf)" >&2; exit 2; }
command -v python3 >/dev/null || { echo "python3 is required" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "Generating a ${size_mib} MiB RTF document in $work"
python3 "$here/make_rtf_document.py" "$work/document.rtf" "$size_mib"

now_ns() { date +%s%N; }

ombrelis_text() { "$cli" text "$work/document.rtf" >"$work/ombrelis.txt"; }
# unrtf writes the pictures it meets into the current folder: keep them in $work.
unrtf_text() { (cd "$work" && unrtf --text document.rtf >unrtf.txt 2>/dev/null); }

declare -A best_ms=()
timed() {
  local start elapsed
  start=$(now_ns)
  "$1"
  elapsed=$(( ($(now_ns) - start) / 1000000 ))
  if [[ -z ${best_ms[$1]:-} || $elapsed -lt ${best_ms[$1]} ]]; then
    best_ms[$1]=$elapsed
  fi
}

for ((run = 0; run < runs; ++run)); do
  timed ombrelis_text
  timed unrtf_text
done

bytes=$(stat -c %s "$work/document.rtf")
mib_per_s() { awk -v b="$bytes" -v ms="$1" 'BEGIN { printf "%.1f", (ms > 0 ? b / 1048576 / (ms / 1000) : 0) }'; }
printf '%-22s %8s %10s %12s\n' "reader" "best ms" "MiB/s" "text bytes"
printf '%-22s %8d %10s %12d\n' "ombrelis-cli text" "${best_ms[ombrelis_text]}" \
  "$(mib_per_s "${best_ms[ombrelis_text]}")" "$(stat -c %s "$work/ombrelis.txt")"
printf '%-22s %8d %10s %12d\n' "unrtf --text" "${best_ms[unrtf_text]}" \
  "$(mib_per_s "${best_ms[unrtf_text]}")" "$(stat -c %s "$work/unrtf.txt")"
awk -v a="${best_ms[unrtf_text]}" -v b="${best_ms[ombrelis_text]}" \
  'BEGIN { printf "ombrelis-cli text is %.1fx faster than unrtf --text\n", (b > 0 ? a / b : 0) }'
