#!/usr/bin/python3
"""The web page against the native CLI on the same machine: the page's ready
time against the CLI's start, hiding and revealing a 1 MB message, and one
key derivation at the default Argon2id costs (3 passes over 64 MiB). The page
runs in headless Chromium opened from disk; its times are taken inside the
page (performance.now), the CLI's around the process. Prints the median of
each and the ratio page / CLI.

    page_vs_cli.py PAGE OMBRELIS_CLI [RUNS]   (default 5 runs)"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

# The shared helper is imported from the source tree: no bytecode is left there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from page_browser import PageBrowser  # noqa: E402

MESSAGE = ("Rendez-vous à midi, près de la fontaine. " * 25000)[:1_000_000]
COVER = "Lorem ipsum dolor sit amet, consectetur adipiscing elit. " * 24000
PASSPHRASE = "cheval correct agrafe"

# Times one call of the page's core on the page's own thread, in ms.
CORE_CALL = """
const [operation, first, second] = arguments;
const core = window.ombrelisPage.core;
const start = performance.now();
const result = core[operation](first, second);
const elapsed = performance.now() - start;
if (result.outcome !== 0 && result.outcome !== 2) { throw new Error('outcome ' + result.outcome); }
return [elapsed, result.first.length + result.second.length];
"""

# Hides a short message with protection through the page's own button and
# resolves when the worker's answer is shown: worker start, derivation, end.
PROTECTED_HIDE = """
const done = arguments[arguments.length - 1];
const byId = (id) => document.getElementById(id);
byId('cover').value = 'Lorem ipsum dolor sit amet, consectetur adipiscing elit.';
byId('message').value = 'rendez-vous';
if (!byId('protect').checked) { byId('protect').click(); }
byId('passphrase').value = arguments[0];
byId('confirmation').value = arguments[0];
const status = byId('hide-status');
status.textContent = '';
const start = performance.now();
const observer = new MutationObserver(() => {
  if (status.textContent !== '' && !status.classList.contains('busy')) {
    observer.disconnect();
    done([performance.now() - start, status.textContent]);
  }
});
observer.observe(status, { childList: true, characterData: true, subtree: true, attributes: true });
byId('hide').click();
"""


def run_ms(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return (time.perf_counter() - start) * 1000


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    page, cli = os.path.abspath(sys.argv[1]), sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    for path in (page, cli):
        if not os.path.exists(path):
            sys.exit(f"not found: {path}")

    work = tempfile.TemporaryDirectory(prefix="ombrelis-web-bench-")
    files = {name: os.path.join(work.name, name) for name in
             ("cover.txt", "message.txt", "carrier.txt", "pass.txt", "protected.txt", "tiny.txt")}
    for name, text in (("cover.txt", COVER), ("message.txt", MESSAGE), ("pass.txt", PASSPHRASE + "\n"),
                       ("tiny.txt", "rendez-vous")):
        with open(files[name], "w", encoding="utf-8") as out:
            out.write(text)
    subprocess.run([cli, "encode", "--cover", files["cover.txt"], "--message", files["message.txt"],
                    "-o", files["carrier.txt"]], check=True)
    with open(files["carrier.txt"], encoding="utf-8") as carrier_file:
        carrier = carrier_file.read()

    measures = {name: ([], []) for name in
                ("ready (page) / start (CLI)", "hide 1 MB", "reveal 1 MB", "derive key, default costs")}

    browser = PageBrowser(page)
    try:
        for _ in range(runs):
            browser.open()
            measures["ready (page) / start (CLI)"][0].append(browser.driver.execute_script(
                "return performance.getEntriesByName('ombrelis-ready')[0].startTime"))
            elapsed, size = browser.driver.execute_script(CORE_CALL, "hide", COVER, MESSAGE)
            measures["hide 1 MB"][0].append(elapsed)
            elapsed, size = browser.driver.execute_script(CORE_CALL, "read", carrier, "")
            assert size == len(COVER) + len(MESSAGE), size
            measures["reveal 1 MB"][0].append(elapsed)
            browser.driver.set_script_timeout(120)
            elapsed, status = browser.driver.execute_async_script(PROTECTED_HIDE, PASSPHRASE)
            assert status == "Le message est caché dans le texte ci-dessous.", status
            measures["derive key, default costs"][0].append(elapsed)
    finally:
        browser.quit()

    for _ in range(runs):
        measures["ready (page) / start (CLI)"][1].append(run_ms([cli, "--version"]))
        measures["hide 1 MB"][1].append(run_ms(
            [cli, "encode", "--cover", files["cover.txt"], "--message", files["message.txt"],
             "-o", os.path.join(work.name, "out.txt")]))
        measures["reveal 1 MB"][1].append(run_ms([cli, "decode", files["carrier.txt"]]))
        measures["derive key, default costs"][1].append(run_ms(
            [cli, "encode", "--cover", files["cover.txt"], "--message", files["tiny.txt"],
             "--passphrase-file", files["pass.txt"], "-o", files["protected.txt"]]))
    work.cleanup()

    print(f"web page against ombrelis-cli, medians of {runs} runs")
    print(f"{'measure':30} {'page ms':>10} {'CLI ms':>10} {'page/CLI':>9}")
    for name, (page_ms, cli_ms) in measures.items():
        page_median, cli_median = statistics.median(page_ms), statistics.median(cli_ms)
        print(f"{name:30} {page_median:10.1f} {cli_median:10.1f} {page_median / cli_median:9.2f}")
    print(f"page size: {os.path.getsize(page)} bytes")


if __name__ == "__main__":
    main()
