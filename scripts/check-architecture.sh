#!/usr/bin/env bash
# Fails when the module table of docs/ARCHITECTURE.md ("| Folder | Library |
# Depends on | Job |") disagrees with the libraries' links in src/**/CMakeLists.txt.
#
# Each library (and executable) defined under src/ and named in a row's
# Library column links the project's libraries that row's "Depends on" names,
# and no others; every library defined under src/ has a row; and a library
# uses only those of rows above its own. In "Depends on", a project library is
# written as its name without the prefix, underscores as spaces ("codec",
# "filetools core", "inspector widgets"), a remark in parentheses after it if
# need be; anything else (Qt Widgets, libsodium, standard library) is outside
# the project and not checked. Links to the targets of cmake/ (settings,
# version) are not modules and are left out.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v python3 >/dev/null || {
  echo "python3 is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
}

exec python3 - "$@" <<'PYTHON'
import pathlib
import re
import sys

DOC = pathlib.Path("docs/ARCHITECTURE.md")
PREFIX = "ombrelis_"


def strip_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def read_targets():
    """Targets defined under src/: name -> (folder, is_library), links, aliases."""
    targets, links, aliases = {}, {}, {}
    for cmake in sorted(pathlib.Path("src").rglob("CMakeLists.txt")):
        folder = cmake.parent.as_posix()
        text = strip_comments(cmake.read_text(encoding="utf-8"))
        for kind, body in re.findall(r"\b(\w+)\s*\(([^()]*)\)", text):
            words = body.split()
            if not words:
                continue
            name = words[0]
            kind = kind.lower()
            if kind == "add_library" and len(words) >= 3 and words[1] == "ALIAS":
                aliases[name] = words[2]
            elif kind in ("add_library", "add_executable", "qt_add_library",
                          "qt_add_executable", "pybind11_add_module",
                          "python_add_library") or kind.endswith("_add_module"):
                if "IMPORTED" not in words:
                    is_library = "executable" not in kind
                    targets.setdefault(name, (folder, is_library))
            elif kind == "target_link_libraries":
                links.setdefault(name, set()).update(words[1:])
    return targets, links, aliases


def project_links(name, targets, links, aliases):
    found = set()
    for word in links.get(name, ()):
        word = aliases.get(word, word)
        if word in targets and targets[word][1] and word != name:
            found.add(word)
    return found


def read_table():
    """Rows of the module table, in order: (line, folder, libraries, depends-on text)."""
    rows, in_table = [], False
    for number, line in enumerate(DOC.read_text(encoding="utf-8").splitlines(), 1):
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if not in_table:
            in_table = cells[:4] == ["Folder", "Library", "Depends on", "Job"]
            continue
        if not line.startswith("|"):
            break
        if set(line) <= set("|-: "):
            continue
        if len(cells) < 4:
            continue
        # Faces built outside src/ (the web page, the Python module) link copies
        # of the core made by their own build files; their rows are prose.
        if not cells[0].strip("`").startswith("src/"):
            continue
        rows.append((number, cells[0].strip("`"), re.findall(r"`([^`]+)`", cells[1]), cells[2]))
    return rows


def stem(library):
    return library[len(PREFIX):].replace("_", " ") if library.startswith(PREFIX) else library


def named_libraries(depends_on, libraries_by_stem, first_words):
    """The project libraries a "Depends on" cell names, and the items it could not place."""
    named, unclear = set(), []
    text = re.sub(r"\([^)]*\)", "", depends_on).replace("`", "")
    for item in re.split(r"[,;]", text):
        item = " ".join(item.split()).lower()
        if not item:
            continue
        if item in libraries_by_stem:
            named.add(libraries_by_stem[item])
        elif item.split()[0] in first_words:
            unclear.append(item)
    return named, unclear


def listed(libraries):
    return ", ".join(stem(library) for library in sorted(libraries)) or "(none)"


def main():
    targets, links, aliases = read_targets()
    libraries = {name for name, (_, is_library) in targets.items() if is_library}
    libraries_by_stem = {stem(name): name for name in libraries}
    first_words = {stem(name).split()[0] for name in libraries}
    first_words |= {pathlib.PurePosixPath(folder).parts[1] for folder, _ in targets.values()
                    if len(pathlib.PurePosixPath(folder).parts) > 1}
    rows = read_table()
    problems = []
    if not rows:
        problems.append(f"{DOC}: no module table (| Folder | Library | Depends on | Job |) found")

    row_of = {}
    for index, (number, folder, names, depends_on) in enumerate(rows):
        where = f"{DOC}:{number} ({folder})"
        own = set()
        for name in names:
            if name in targets:
                own.add(name)
                row_of.setdefault(name, index)
            elif name.startswith(PREFIX):
                problems.append(f"{where}: `{name}` is not defined in any src/**/CMakeLists.txt")
        actual = set()
        for name in own:
            actual |= project_links(name, targets, links, aliases)
        actual -= own
        documented, unclear = named_libraries(depends_on, libraries_by_stem, first_words)
        for item in unclear:
            problems.append(f"{where}: \"{item}\" in Depends on names no library; "
                            f"write one of: {listed(libraries)}")
        if documented != actual:
            missing, extra = actual - documented, documented - actual
            detail = []
            if missing:
                detail.append(f"links {listed(missing)} but does not say so")
            if extra:
                detail.append(f"says {listed(extra)} but does not link it")
            problems.append(f"{where}: {'; '.join(detail)}. The CMake links give: {listed(actual)}")

    # Dependencies point down the table: a library's row comes after its dependencies' rows.
    for name, index in row_of.items():
        for dependency in project_links(name, targets, links, aliases):
            if dependency in row_of and row_of[dependency] > index:
                number, folder = rows[index][0], rows[index][1]
                problems.append(f"{DOC}:{number} ({folder}): `{name}` uses `{dependency}`, "
                                f"whose row ({rows[row_of[dependency]][1]}) comes below; "
                                "move one of the rows so that dependencies are above")

    for name in sorted(libraries - row_of.keys()):
        folder = targets[name][0]
        dependencies = project_links(name, targets, links, aliases)
        below = max((row_of[d] for d in dependencies if d in row_of), default=-1)
        places = [f"the row of `{rows[below][1]}`"] if below >= 0 else []
        places += [f"the row added for `{d}`" for d in sorted(dependencies - row_of.keys())]
        after = "after " + " and ".join(places) if places else "at the top of the table"
        deps = ", ".join(stem(d) for d in sorted(dependencies))
        deps = (deps + ", " if deps else "") + "<outside libraries, e.g. Qt Widgets>"
        problems.append(
            f"`{name}` ({folder}/CMakeLists.txt) has no row in {DOC}; add {after}:\n"
            f"    | `{folder}` | `{name}` | {deps} | <what it does> |\n"
            f"  (or name `{name}` in the Library column of its folder's row, adding "
            f"{listed(dependencies)} to that row's Depends on)")

    if problems:
        print(f"{DOC} disagrees with the CMake targets:", file=sys.stderr)
        for problem in problems:
            print(f"- {problem}", file=sys.stderr)
        return 1
    print(f"{DOC}: the module table matches the CMake targets ({len(rows)} rows)")
    return 0


sys.exit(main())
PYTHON
