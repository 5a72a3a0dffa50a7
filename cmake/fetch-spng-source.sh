#!/usr/bin/env bash
# Fetches Debian's source package of libspng into DEST and prints the unpacked
# tree's absolute path on the last line: cmake/fetch-source.sh libspng DEST.
# Usage: cmake/fetch-spng-source.sh DEST
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 DEST" >&2; exit 2; }
exec "$(dirname "$0")/fetch-source.sh" libspng "$1"
