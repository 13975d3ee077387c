#!/usr/bin/env python3
"""Writes the web page as one file: the template (page.html) with its style,
its scripts, the core's emscripten module and its WebAssembly (base64) in
place of their markers. Fails when a marker is missing or a part would end
its own element early, so a broken page is never written."""

import argparse
import base64
import os
import re
import sys


def read(path):
    with open(path, encoding="utf-8") as source:
        return source.read()


def check_inline(name, text, closing):
    if re.search(re.escape(closing), text, re.IGNORECASE):
        sys.exit(f"inline_page.py: {name} contains {closing!r}, which would end its element")
    return text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True, help="the web/ folder")
    parser.add_argument("--core-js", required=True)
    parser.add_argument("--core-wasm", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()

    with open(args.core_wasm, "rb") as wasm:
        wasm_base64 = base64.b64encode(wasm.read()).decode("ascii")
    parts = {
        "PAGE_CSS": check_inline("page.css", read(os.path.join(args.folder, "page.css")), "</style"),
        "CORE_JS": check_inline("the core module", read(args.core_js), "</script"),
        "CORE_API_JS": check_inline("core-api.js", read(os.path.join(args.folder, "core-api.js")), "</script"),
        "WORKER_JS": check_inline("worker.js", read(os.path.join(args.folder, "worker.js")), "</script"),
        "PAGE_JS": check_inline("page.js", read(os.path.join(args.folder, "page.js")), "</script"),
        "CORE_WASM_BASE64": wasm_base64,
    }
    page = read(os.path.join(args.folder, "page.html"))
    for name, text in parts.items():
        marker = "{{" + name + "}}"
        if page.count(marker) != 1:
            sys.exit(f"inline_page.py: page.html must hold {marker} exactly once")
        page = page.replace(marker, text)
    leftover = re.search(r"\{\{[A-Z_]+\}\}", page)
    if leftover:
        sys.exit(f"inline_page.py: unknown marker {leftover.group(0)} in page.html")

    temporary = args.output + ".tmp"
    with open(temporary, "w", encoding="utf-8", newline="\n") as out:
        out.write(page)
    os.replace(temporary, args.output)


if __name__ == "__main__":
    main()
