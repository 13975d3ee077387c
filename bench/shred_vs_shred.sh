#!/usr/bin/env bash
# Erases the same 256 MiB file with each method of ombrelis-cli shred and with
# coreutils shred (-n1 against the one-pass method, -n7 against the seven-pass
# ones), taking turns in the same run, and prints the per-pass throughput
# ratios (target: at least 0.8 of shred's). Then measures the peak memory of
# the DoD method on a 1 GiB file (target: under 64 MiB).
#
# The files live on a disk, not in memory: the work folder defaults to
# build/bench-shred in the repository and must not be on tmpfs.
#
# Usage: bench/shred_vs_shred.sh [path/to/ombrelis-cli] [work-folder]
set -euo pipefail

cli=${1:-build/bin/ombrelis-cli}
parent=${2:-$(dirname "$0")/../build/bench-shred}
readonly size_mib=256
readonly memory_size_mib=1024
readonly runs=${SHRED_BENCH_RUNS:-2}

if [[ ! -x $cli ]]; then
  echo "ombrelis-cli not found at '$cli'; pass its path as the first argument" >&2
  exit 2
fi
command -v shred >/dev/null || { echo "shred (coreutils) is required" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time (package time) is required" >&2; exit 2; }

mkdir -p "$parent"
work=$(mktemp -d "$parent/run-XXXXXX")
trap 'rm -rf "$work"' EXIT
if [[ $(stat -f -c %T "$work") == tmpfs ]]; then
  echo "$work is on tmpfs: pass a folder on a disk as the second argument" >&2
  exit 2
fi

echo "Work folder: $work ($(stat -f -c %T "$work"))"
head -c $((size_mib * 1024 * 1024)) /dev/urandom >"$work/reference.bin"

now_ns() { date +%s%N; }

# label -> command, number of overwrite passes
declare -A command_of=(
  [ssd]="\"$cli\" shred --method ssd \"\$target\" >/dev/null"
  [dod]="\"$cli\" shred --method dod \"\$target\" >/dev/null"
  [schneier]="\"$cli\" shred --method schneier \"\$target\" >/dev/null"
  [shred_n1]="shred -n1 -u \"\$target\""
  [shred_n7]="shred -n7 -u \"\$target\""
)
declare -A passes_of=([ssd]=1 [dod]=7 [schneier]=7 [shred_n1]=1 [shred_n7]=7)
declare -A best_ms=()

# Copies the reference (untimed, synced), then times one erase of the copy.
timed() {
  local target="$work/victim.bin" start elapsed
  cp "$work/reference.bin" "$target"
  sync
  start=$(now_ns)
  eval "${command_of[$1]}"
  elapsed=$(( ($(now_ns) - start) / 1000000 ))
  if [[ -e $target ]]; then
    echo "FAIL: $1 left the file in place" >&2
    exit 1
  fi
  if [[ -z ${best_ms[$1]:-} ]] || ((elapsed < best_ms[$1])); then
    best_ms[$1]=$elapsed
  fi
}

for ((round = 0; round < runs; round++)); do
  for label in ssd shred_n1 dod shred_n7 schneier; do
    timed "$label"
  done
done

report() { # ours theirs
  awk -v ours="$1" -v theirs="$2" -v o_ms="${best_ms[$1]}" -v t_ms="${best_ms[$2]}" \
      -v o_passes="${passes_of[$1]}" -v t_passes="${passes_of[$2]}" -v mib="$size_mib" 'BEGIN {
    o = (o_ms > 0 ? o_ms : 1); t = (t_ms > 0 ? t_ms : 1)
    o_rate = mib * o_passes * 1000 / o; t_rate = mib * t_passes * 1000 / t
    printf "%-9s %6d ms  %7.1f MiB/s per pass   %-9s %6d ms  %7.1f MiB/s per pass   ratio %.2f %s\n",
           ours, o_ms, o_rate, theirs, t_ms, t_rate, o_rate / t_rate, (o_rate / t_rate >= 0.8 ? "(ok)" : "(below 0.8)")
  }'
}

echo "Best of $runs on $size_mib MiB, overwrite throughput per pass (ours / shred's):"
report ssd shred_n1
report dod shred_n7
report schneier shred_n7

rm -f "$work/reference.bin"
echo "Peak memory of the DoD method on $memory_size_mib MiB:"
head -c $((memory_size_mib * 1024 * 1024)) /dev/zero >"$work/large.bin"
sync
peak_kib=$(/usr/bin/time -v "$cli" shred --method dod "$work/large.bin" 2>&1 >/dev/null |
  awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }')
awk -v kib="$peak_kib" 'BEGIN {
  printf "dod       peak resident memory %.1f MiB %s\n", kib / 1024, (kib < 64 * 1024 ? "(ok, under 64 MiB)" : "(over 64 MiB)")
}'
