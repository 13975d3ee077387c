#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format (the repository's
# .clang-format) makes of it, and prints the difference.
#   check-format.sh          every tracked C++ file
#   check-format.sh BASE     only those changed since BASE (a commit or branch,
#                            e.g. main), as a developer checks a branch
# The tree is kept formatted, so on a fresh clone, where there is no upstream
# to compare with, every tracked file is the set that may have changed: a
# file nobody changed is already clean and costs a second of the check.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-format >/dev/null || {
  echo "clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
}

patterns=('*.cpp' '*.h')
if [ $# -ge 1 ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=d "$1"... -- "${patterns[@]}")
else
  mapfile -t files < <(git ls-files -- "${patterns[@]}")
fi

if [ ${#files[@]} -eq 0 ]; then
  echo "clang-format: no C++ file changed."
  exit 0
fi
# One clang-format run names the files that differ; only those are diffed.
report=$(clang-format --style=file --dry-run "${files[@]}" 2>&1) || {
  echo "$report" >&2
  echo "clang-format failed" >&2
  exit 2
}
mapfile -t unformatted < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' \
  <<<"$report" | sort -u)
if [ ${#unformatted[@]} -eq 0 ]; then
  echo "clang-format: ${#files[@]} files checked, all formatted."
  exit 0
fi
for file in "${unformatted[@]}"; do
  clang-format --style=file "$file" | diff -u --label "$file" --label "$file (clang-format)" "$file" - || true
done
echo "Not formatted: ${unformatted[*]}; run clang-format -i on them." >&2
exit 1
