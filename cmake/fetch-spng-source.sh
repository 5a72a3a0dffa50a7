#!/usr/bin/env bash
# Fetches Debian's source package of libspng into DEST (the unpacked tree is
# DEST/libspng-<version>; its absolute path is printed on the last line), for
# the static Windows build. The source is downloaded, never kept in the
# repository. If apt knows no source entries, one is written from the machine's
# binary entries first: deb822 files (/etc/apt/sources.list.d/*.sources)
# and one-line lists (/etc/apt/sources.list, /etc/apt/sources.list.d/*.list).
# Needs root (or sudo) for that, and dpkg-dev for unpacking.
# Usage: cmake/fetch-spng-source.sh DEST
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 DEST" >&2; exit 2; }
mkdir -p "$1"
dest=$(cd "$1" && pwd)
sudo=""
if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi

# An existing tree is used as it is.
existing=$(find "$dest" -maxdepth 3 -name spng.c -path '*/spng/*' 2>/dev/null | head -n 1 || true)
if [ -n "$existing" ]; then
  dirname "$(dirname "$existing")"
  exit 0
fi

has_source_entry() {
  grep -Eqs '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list && return 0
  grep -Eqs '^[[:space:]]*Types:.*deb-src' /etc/apt/sources.list.d/*.sources && return 0
  return 1
}

if ! has_source_entry; then
  # deb822 stanzas with a binary type: the same stanza with "Types: deb-src".
  stanzas=$(awk 'BEGIN { RS = "" }
    { n = split($0, line, "\n"); text = ""; binary = 0
      for (i = 1; i <= n; i++) {
        if (line[i] ~ /^[ \t]*Types:/ && line[i] ~ /[ \t]deb([ \t]|$)/) { line[i] = "Types: deb-src"; binary = 1 }
        text = text line[i] "\n"
      }
      if (binary) printf "%s\n", text }' /dev/null /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  if [ -n "$stanzas" ]; then
    printf '%s\n' "$stanzas" | $sudo tee /etc/apt/sources.list.d/pixelsieve-deb-src.sources >/dev/null
  fi
  # One-line lists.
  lines=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
            sed -n -E 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' || true)
  if [ -n "$lines" ]; then
    echo "$lines" | $sudo tee /etc/apt/sources.list.d/pixelsieve-deb-src.list >/dev/null
  fi
  if ! has_source_entry; then
    echo "fetch-spng-source: no apt entries to make a source entry from" >&2
    exit 1
  fi
fi

command -v dpkg-source >/dev/null || {
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends dpkg-dev
}
$sudo apt-get update -qq
(cd "$dest" && apt-get source -qq libspng >/dev/null)
found=$(find "$dest" -maxdepth 3 -name spng.c -path '*/spng/*' | head -n 1)
[ -n "$found" ] || { echo "fetch-spng-source: no spng.c in $dest" >&2; exit 1; }
dirname "$(dirname "$found")"
