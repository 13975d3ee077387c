#!/usr/bin/env bash
# Builds the web page, DIR/ombrelis.html (default build-web): Debian's
# libsodium source is unpacked once into DIR/libsodium, the core is compiled
# to WebAssembly by Debian's emscripten in DIR/core, and the page is inlined.
# Usage: build-page.sh [DIR]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build-web}" && cd "${1:-$root/build-web}" && pwd)

# Debian's emscripten finds its JavaScript modules (acorn) there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
bash "$root/web/fetch-libsodium.sh" "$out/libsodium"
emcmake cmake -S "$root/web" -B "$out/core" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DOMBRELIS_SODIUM_SOURCE_DIR="$out/libsodium" -DOMBRELIS_WERROR="${WERROR:-OFF}" >/dev/null
cmake --build "$out/core"
