#!/usr/bin/env bash
# The web page's download and speed, for the README's table: the size of
# pixelsieve.js (the WebAssembly inside it), plain and as gzip -9 sends it,
# then whole runs timed in chromium (window.pixelsieve.run) and natively
# (web/test/browser_test.js --timing-only), medians of 7.
# Needs the page built (web/build.sh PAGE_FOLDER), a native program, and
# web/'s packages (cd web && npm ci).
# Usage: bench/web_bench.sh PAGE_FOLDER NATIVE_PROGRAM
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 PAGE_FOLDER NATIVE_PROGRAM" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
page=$(cd "$1" && pwd)
native=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
echo "pixelsieve.js: $(wc -c <"$page/pixelsieve.js") bytes, gzip -9: $(gzip -9 -c "$page/pixelsieve.js" | wc -c) bytes"
cd "$here/../web"
node test/browser_test.js --timing-only "$page" "$native"
