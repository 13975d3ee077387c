#!/usr/bin/env bash
# Fails when a translation in translations/ is out of date with the sources
# (a text of the interface that it lacks, or one it still holds that the
# sources no longer have) or unfinished (a text without its translation).
#
# lupdate reads src/ as the build does (src/i18n/CMakeLists.txt), into a copy
# of each .ts file; the copy and the file are then compared text by text, so
# the order of entries and line numbers do not matter. To bring the files up to
# date: cmake --build BUILD --target update_translations, then translate what
# lupdate marked unfinished (Qt Linguist, or the .ts file in an editor).
set -euo pipefail
cd "$(dirname "$0")/.."

lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
[ -x "$lupdate" ] || {
  echo "$lupdate is missing (qt6-l10n-tools; scripts/install-deps.sh installs it)" >&2
  exit 2
}
command -v python3 >/dev/null || {
  echo "python3 is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
shopt -s nullglob
files=(translations/ombrelis_*.ts)
[ ${#files[@]} -gt 0 ] || {
  echo "no translations/ombrelis_*.ts" >&2
  exit 1
}
for ts in "${files[@]}"; do
  name=$(basename "$ts" .ts)
  language=${name#ombrelis_}
  cp "$ts" "$scratch/$name.ts"
  "$lupdate" -silent -recursive src -I src -extensions cpp,h -locations none -no-obsolete \
    -source-language fr -target-language "$language" -ts "$scratch/$name.ts" >"$scratch/lupdate.log" 2>&1 || {
    cat "$scratch/lupdate.log" >&2
    exit 2
  }
  python3 - "$ts" "$scratch/$name.ts" <<'PYTHON' || status=1
import sys
import xml.etree.ElementTree as ET

committed, fresh = sys.argv[1], sys.argv[2]
STALE = {"vanished", "obsolete"}


def entries(path):
    """(context, source, comment) -> the <translation> element, live entries only."""
    found, stale = {}, []
    for context in ET.parse(path).getroot().iter("context"):
        context_name = context.findtext("name", "")
        for message in context.iter("message"):
            key = (context_name, message.findtext("source", ""), message.findtext("comment", ""))
            translation = message.find("translation")
            kind = translation.get("type", "") if translation is not None else ""
            if kind in STALE:
                stale.append(key)
            else:
                found[key] = translation
    return found, stale


def finished(translation):
    if translation is None or translation.get("type") == "unfinished":
        return False
    forms = translation.findall("numerusform")
    texts = [form.text for form in forms] if forms else [translation.text]
    return all(text and text.strip() for text in texts)


def show(key):
    context, source, comment = key
    return f"  {context}: \"{source}\"" + (f" ({comment})" if comment else "")


have, stale = entries(committed)
want, _ = entries(fresh)
problems = []
missing = sorted(set(want) - set(have))
if missing:
    problems.append(f"{len(missing)} text(s) of the sources missing:")
    problems += [show(key) for key in missing]
gone = sorted((set(have) - set(want)) | set(stale))
if gone:
    problems.append(f"{len(gone)} text(s) no longer in the sources:")
    problems += [show(key) for key in gone]
unfinished = sorted(key for key in set(have) & set(want) if not finished(have[key]))
if unfinished:
    problems.append(f"{len(unfinished)} text(s) without a translation:")
    problems += [show(key) for key in unfinished]
if problems:
    print(f"{committed}: out of date or unfinished.", file=sys.stderr)
    print("\n".join(problems), file=sys.stderr)
    print("Run: cmake --build BUILD --target update_translations, then translate "
          "what is unfinished.", file=sys.stderr)
    sys.exit(1)
print(f"{committed}: up to date, {len(have)} text(s), all translated")
PYTHON
done
exit $status
