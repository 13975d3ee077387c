#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer, then runs each one in turn
# for the given time. A target is every ombrelis_add_fuzz_target() of
# fuzz/CMakeLists.txt and every fuzz/fuzz_*.cpp. Each starts from its seeds in
# fuzz/corpus/<target>/ (read only) and keeps what it finds in
# build-fuzz/corpus/<target>/; fuzz/<target>.dict (else fuzz/codec.dict)
# is the dictionary, and
# fuzz/<target>.options holds extra libFuzzer flags.
#
# Usage: fuzz/run-all.sh [SECONDS_PER_TARGET] [TARGET...]   (default 60, all)
# Exit status: 0 when no target found a fault, 1 otherwise (the reproducing
# input is in build-fuzz/artifacts/<target>/).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${OMBRELIS_FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-60}
shift || true

CXX=${CXX:-clang++} cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${OMBRELIS_FUZZ_JOBS:-1}"

if (($# > 0)); then
  targets=("$@")
else
  mapfile -t targets < <(
    { sed -n 's/^[[:space:]]*ombrelis_add_fuzz_target(\([A-Za-z0-9_]*\).*/\1/p' "$here/CMakeLists.txt"
      for source in "$here"/fuzz_*.cpp; do basename "$source" .cpp; done; } | sort -u)
fi

failed=0
for target in "${targets[@]}"; do
  if [[ ! -x $build/$target ]]; then
    echo "== $target: not built (declare it in fuzz/CMakeLists.txt)" >&2
    failed=1
    continue
  fi
  corpus=$build/corpus/$target
  artifacts=$build/artifacts/$target
  mkdir -p "$corpus" "$artifacts"
  flags=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$artifacts/")
  if [[ -f $here/$target.dict ]]; then
    flags+=(-dict="$here/$target.dict")
  elif [[ -f $here/codec.dict ]]; then
    flags+=(-dict="$here/codec.dict")
  fi
  [[ -f $here/$target.options ]] && read -r -a extra <"$here/$target.options" && flags+=("${extra[@]}")
  seeds=()
  [[ -d $here/corpus/$target ]] && seeds=("$here/corpus/$target")
  echo "== $target: ${seconds}s"
  if "$build/$target" "${flags[@]}" "$corpus" "${seeds[@]}" 2>"$build/$target.log"; then
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)|cov:' "$build/$target.log" | tail -4
  else
    echo "== $target FOUND A FAULT: see $build/$target.log and $artifacts/" >&2
    grep -E 'property broken|ERROR' "$build/$target.log" | head -3 >&2 || true
    failed=1
  fi
done
exit "$failed"
