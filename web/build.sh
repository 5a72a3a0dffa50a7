#!/usr/bin/env bash
# Builds the web page into the folder OUT: index.html, its script and style,
# and pixelsieve.js, the program compiled to WebAssembly by Debian's
# emscripten from this tree's sources, every picture library compiled in from
# its Debian source package. Installs and downloads nothing: it needs
# emscripten (apt-get install emscripten) and the library sources fetched by
#   cmake/fetch-sources.sh deps
# (the same fetch as the static programs'; another folder with DEPS=...).
# Usage: web/build.sh OUT
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 OUT" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
mkdir -p "$1"
out=$(cd "$1" && pwd)
deps=${DEPS:-$root/deps}
build=${BUILD:-$root/build-web}
mkdir -p "$build"

command -v emcmake >/dev/null || { echo "web/build.sh: no emcmake: apt-get install emscripten" >&2; exit 1; }
# Debian's emscripten finds Debian's acorn there when node is not Debian's own.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# Every library in the fetched tree, as the -D option naming its source
# (one line per library of cmake/fetch-sources.sh, which knows the list).
sources=$(PIXELSIEVE_FETCH_OFFLINE=1 "$root/cmake/fetch-sources.sh" "$deps") ||
  { echo "web/build.sh: library sources missing in $deps: run cmake/fetch-sources.sh $deps" >&2; exit 1; }
options=()
while IFS= read -r line; do
  eval "$line"
  name=${line%%=*}
  options+=("-D$name=${!name}")
done <<<"$sources"

emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPIXELSIEVE_TESTS=OFF \
  -DPIXELSIEVE_INSTALL=OFF -DPIXELSIEVE_JPEG_SIMD=OFF "${options[@]}" >"$build/configure.log" ||
  { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" --parallel "${JOBS:-4}" --target pixelsieve
cp "$build/pixelsieve.js" "$here/index.html" "$here/run.js" "$here/page.js" \
  "$here/page.css" "$out/"
echo "web/build.sh: the page is in $out"
