#!/usr/bin/env bash
# Runs clang-tidy (the repository's .clang-tidy) on the C++ files of src/ and
# tests/ that changed, and fails on any finding.
#   tidy-changed.sh [BUILD_DIR]    BUILD_DIR: a configured and built tree whose
#                                  compile_commands.json is used (build-tests)
# The files are those changed between a base and HEAD: $TIDY_BASE when set,
# else the merge-base with origin/main when it differs from HEAD, else HEAD~1.
# A changed header is checked through one source file that includes it, its
# findings only (--header-filter): headers nobody changed are not reported.
# Only findings on the lines the change added or modified fail the run, so a
# file that is touched is not held to what its older lines never met.
# Sources that a unity build compiles inside a unity_*.cxx get that file's
# command, so the test tree of `make test` serves as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build-tests}
command -v clang-tidy >/dev/null || {
  echo "clang-tidy is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
}
if [ ! -f "$build_dir/compile_commands.json" ]; then
  echo "$build_dir/compile_commands.json is missing: configure and build $build_dir first" >&2
  exit 2
fi

base=${TIDY_BASE:-}
if [ -z "$base" ]; then
  if git rev-parse -q --verify origin/main >/dev/null &&
    merge_base=$(git merge-base origin/main HEAD) &&
    [ "$merge_base" != "$(git rev-parse HEAD)" ]; then
    base=$merge_base
  elif git rev-parse -q --verify HEAD~1 >/dev/null; then
    base=HEAD~1
  else
    echo "clang-tidy: no earlier commit to compare with."
    exit 0
  fi
fi

mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" HEAD -- \
  'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h')
existing=()
for file in "${changed[@]}"; do
  [ -f "$file" ] && existing+=("$file")
done
if [ ${#existing[@]} -eq 0 ]; then
  echo "clang-tidy: no C++ file of src/ or tests/ changed since $base."
  exit 0
fi

# A compile database with one entry per file to check; prints the files'
# paths and the header filter.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$build_dir/compile_commands.json" "$work" "${existing[@]}" <<'PYTHON'
import json
import os
import pathlib
import re
import sys

database, work, files = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3:]
root = pathlib.Path.cwd().resolve()
entries = json.loads(pathlib.Path(database).read_text(encoding="utf-8"))

# Each source's command: its own entry, or that of the unity file including it.
commands = {}
for entry in entries:
    source = pathlib.Path(entry["directory"], entry["file"]).resolve()
    commands.setdefault(source, entry)
    if source.suffix == ".cxx" and "unity_" in source.name:
        for included in re.findall(r'#include "([^"]+)"', source.read_text(encoding="utf-8")):
            commands.setdefault(pathlib.Path(included).resolve(), entry)


def entry_for(source, entry):
    command = dict(entry)
    original = str(pathlib.Path(entry["directory"], entry["file"]).resolve())
    command["file"] = str(source)
    if "arguments" in command:
        command["arguments"] = [str(source) if a in (entry["file"], original) else a
                                for a in command["arguments"]]
    else:
        command["command"] = command["command"].replace(entry["file"], str(source))
    return command


def includers(header):
    """Project sources with a command that include the header by its name."""
    name = re.escape(header.name)
    pattern = re.compile(r'#include\s+"(?:[^"]*/)?' + name + '"')
    for source in sorted(commands):
        if source.suffix == ".cpp" and root in source.parents:
            try:
                if pattern.search(source.read_text(encoding="utf-8")):
                    yield source
            except OSError:
                continue


chosen, headers, missing = {}, [], []
for file in files:
    path = (root / file).resolve()
    if path.suffix == ".cpp":
        if path in commands:
            chosen[path] = entry_for(path, commands[path])
        else:
            missing.append(file)
        continue
    headers.append(path)
    # The header's own source first (Class.h with Class.cpp), else any includer.
    own = path.with_suffix(".cpp")
    source = own if own in commands else next(includers(path), None)
    if source is None:
        missing.append(file)
    elif source not in chosen:
        chosen[source] = entry_for(source, commands[source])

for file in missing:
    print(f"clang-tidy: {file} is compiled by no target of {database}; not checked",
          file=sys.stderr)
(work / "compile_commands.json").write_text(json.dumps(list(chosen.values())), encoding="utf-8")
(work / "sources").write_text("".join(f"{s}\n" for s in chosen), encoding="utf-8")
filter_ = "|".join(re.escape(str(h)) for h in headers) or "^$"
(work / "header-filter").write_text(f"^({filter_})$" if headers else "^$", encoding="utf-8")
PYTHON

mapfile -t sources <"$work/sources"
if [ ${#sources[@]} -eq 0 ]; then
  echo "clang-tidy: nothing to check."
  exit 0
fi
header_filter=$(cat "$work/header-filter")
echo "clang-tidy: ${#existing[@]} files changed since $base, checked through ${#sources[@]} sources."
# One process per source, one per core, each writing its findings and status.
mkdir "$work/out"
printf '%s\0' "${sources[@]}" | xargs -0 -n 1 -P "$(nproc)" sh -c '
  out=$(mktemp "$0/out/XXXXXX")
  clang-tidy -p "$0" --quiet --warnings-as-errors="*" --header-filter="$1" "$2" >"$out" 2>&1
  echo "$? $2" >"$out.status"' "$work" "$header_filter"

# Only findings on the lines this change wrote count: a header's source is
# there to compile the header, and what older lines hold is not this change's.
if ! python3 - "$work/out" "$base" "${existing[@]}" <<'PYTHON'
import pathlib
import re
import subprocess
import sys

out, base, files = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3:]
written = {}
for file in files:
    diff = subprocess.run(["git", "diff", "-U0", "--diff-filter=d", base, "HEAD", "--", file],
                          capture_output=True, text=True, check=True).stdout
    lines = set()
    for first, count in re.findall(r"^@@ -\S+ \+(\d+)(?:,(\d+))? @@", diff, re.M):
        lines.update(range(int(first), int(first) + (int(count) if count else 1)))
    written[str(pathlib.Path(file).resolve())] = lines

start = re.compile(r"^(/[^:]+):(\d+):\d+: (error|warning): ")
found, broken = [], []
for status in sorted(out.glob("*.status")):
    code, source = status.read_text().split(" ", 1)
    lines = status.with_suffix("").read_text(errors="replace").splitlines()
    keep = False
    for line in lines:
        match = start.match(line)
        if match:
            path = str(pathlib.Path(match.group(1)).resolve())
            keep = int(match.group(2)) in written.get(path, ())
            if keep:
                found.append(line)
        elif keep and not re.match(r"^\d+ warnings? (and \d+ errors? )?generated\.$", line):
            found.append(line)
    if code.strip() != "0" and not any(start.match(line) for line in lines):
        broken.append(f"clang-tidy failed on {source.strip()}:\n" + "\n".join(lines))
for text in found + broken:
    print(text)
sys.exit(1 if found or broken else 0)
PYTHON
then
  echo "clang-tidy found problems in the files above (changed since $base)." >&2
  exit 1
fi
echo "clang-tidy: no finding."
