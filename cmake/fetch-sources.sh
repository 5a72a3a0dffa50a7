#!/usr/bin/env bash
# Fetches the source packages of every library the static builds compile in
# (libspng, libjpeg-turbo, giflib, libwebp, lz4, FreeType, and zlib for the web page) into DEST with
# cmake/fetch-source.sh, updating apt's index once, and prints one line per
# library naming its CMake option and the unpacked tree, quoted for the shell:
#
#   PIXELSIEVE_SPNG_SOURCE_DIR=/abs/deps/libspng-0.7.3
#   PIXELSIEVE_JPEG_SOURCE_DIR=...
#   PIXELSIEVE_GIF_SOURCE_DIR=...
#   PIXELSIEVE_WEBP_SOURCE_DIR=...
#   PIXELSIEVE_LZ4_SOURCE_DIR=...
#   PIXELSIEVE_ZLIB_SOURCE_DIR=...
#   PIXELSIEVE_FREETYPE_SOURCE_DIR=...
#
# so that  eval "$(cmake/fetch-sources.sh deps)"  sets those shell variables.
# Usage: cmake/fetch-sources.sh DEST
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 DEST" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
export PIXELSIEVE_APT_UPDATED="${PIXELSIEVE_APT_UPDATED:-}"
for entry in SPNG:libspng JPEG:libjpeg-turbo GIF:giflib WEBP:libwebp LZ4:lz4 FREETYPE:freetype ZLIB:zlib; do
  name=${entry%%:*} package=${entry#*:}
  # The first fetch that reaches apt updates its index; the others reuse it.
  before=$(find "$1" -maxdepth 2 -path "*/$package-*/debian/control" 2>/dev/null | head -n 1 || true)
  tree=$("$here/fetch-source.sh" "$package" "$1" | tail -n 1)
  [ -n "$before" ] || PIXELSIEVE_APT_UPDATED=1
  printf 'PIXELSIEVE_%s_SOURCE_DIR=%q\n' "$name" "$tree"
done
