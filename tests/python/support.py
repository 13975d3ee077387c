"""What the Python tests share: ombrelis-cli run on the same texts."""

import json
import os
import subprocess
import tempfile

CLI = os.environ["OMBRELIS_CLI"]


def run_cli(*arguments, stdin=b""):
    return subprocess.run([CLI, *arguments], input=stdin, capture_output=True, check=False)


def cli_scan(folder):
    """The CLI's findings under ``folder``, by file name relative to it."""
    done = subprocess.run(
        [CLI, "scan", "--format", "json", "--no-ignore", "."],
        cwd=folder,
        capture_output=True,
        check=False,
    )
    assert done.returncode in (0, 1), done.stderr
    found = {}
    for line in done.stdout.decode().splitlines():
        entry = json.loads(line)
        if entry["type"] == "finding":
            found.setdefault(os.path.normpath(entry["path"]), []).append(entry)
    return found


def cli_findings(data):
    """The CLI's findings for one text, with the path it printed."""
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "text.txt"), "wb") as out:
            out.write(data)
        return cli_scan(folder).get("text.txt", [])
