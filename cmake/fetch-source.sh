#!/usr/bin/env bash
# Fetches Debian's source package PACKAGE (libspng, libjpeg-turbo, giflib,
# libwebp, lz4, zlib, freetype) into DEST, for the builds that compile the
# libraries in (the static release program, the Windows .exe, the web page).
# The unpacked tree is
# DEST/PACKAGE-<version>; its absolute path is printed on the last line. A tree
# already there is used as it is (the newest, if there are several).
#
# The source is downloaded with apt-get source, never kept in the repository:
# apt checks every downloaded file against the hashes in the signed Sources
# index of the machine's own apt sources, and refuses anything it cannot
# authenticate. If apt knows no source entries, one is written from the
# machine's binary entries first: deb822 files (/etc/apt/sources.list.d/*.sources)
# and one-line lists (/etc/apt/sources.list, /etc/apt/sources.list.d/*.list);
# entries marked trusted (no signature check) are left out. Needs root (or sudo)
# for that and for apt-get update, and dpkg-dev for unpacking.
#
# Usage: cmake/fetch-source.sh PACKAGE DEST
# (cmake/fetch-sources.sh fetches them all at once.) With PIXELSIEVE_FETCH_OFFLINE
# set it only finds a tree already there, and fails when there is none (for
# builds that take what was fetched and fetch nothing: web/build.sh).
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 PACKAGE DEST" >&2; exit 2; }
package=$1
case "$package" in
  ''|*/*|.*) echo "fetch-source: not a package name: $package" >&2; exit 2 ;;
esac
mkdir -p "$2"
dest=$(cd "$2" && pwd)
sudo=""
if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi

# The unpacked trees of PACKAGE in DEST: DEST/PACKAGE-<version> with the
# package's debian/control; the newest version last.
trees() {
  local dir
  for dir in "$dest/$package"-*/; do
    [ -f "$dir/debian/control" ] || continue
    grep -qx "Source: $package" "$dir/debian/control" || continue
    printf '%s\n' "${dir%/}"
  done | sort -V
}

existing=$(trees | tail -n 1)
if [ -n "$existing" ]; then
  printf '%s\n' "$existing"
  exit 0
fi
# Builds that only take what was fetched (web/build.sh) say so instead.
if [ -n "${PIXELSIEVE_FETCH_OFFLINE:-}" ]; then
  echo "fetch-source: no $package source in $dest" >&2
  exit 1
fi

has_source_entry() {
  grep -Eqs '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list && return 0
  grep -Eqs '^[[:space:]]*Types:.*deb-src' /etc/apt/sources.list.d/*.sources && return 0
  return 1
}

if ! has_source_entry; then
  # deb822 stanzas with a binary type: the same stanza with "Types: deb-src".
  stanzas=$(awk 'BEGIN { RS = "" }
    { n = split($0, line, "\n"); text = ""; binary = 0; trusted = 0
      for (i = 1; i <= n; i++) {
        if (line[i] ~ /^[ \t]*Types:/ && line[i] ~ /[ \t]deb([ \t]|$)/) { line[i] = "Types: deb-src"; binary = 1 }
        if (line[i] ~ /^[ \t]*Trusted:[ \t]*yes/) trusted = 1
        text = text line[i] "\n"
      }
      if (binary && !trusted) printf "%s\n", text }' /dev/null /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  if [ -n "$stanzas" ]; then
    printf '%s\n' "$stanzas" | $sudo tee /etc/apt/sources.list.d/pixelsieve-deb-src.sources >/dev/null
  fi
  # One-line lists.
  lines=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
            grep -v 'trusted=yes' | sed -n -E 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' || true)
  if [ -n "$lines" ]; then
    echo "$lines" | $sudo tee /etc/apt/sources.list.d/pixelsieve-deb-src.list >/dev/null
  fi
  if ! has_source_entry; then
    echo "fetch-source: no apt entries to make a source entry from" >&2
    exit 1
  fi
  PIXELSIEVE_APT_UPDATED=""
fi

command -v dpkg-source >/dev/null || {
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends dpkg-dev
}
# cmake/fetch-sources.sh updates the index once for all packages.
if [ -z "${PIXELSIEVE_APT_UPDATED:-}" ]; then
  $sudo apt-get update -qq >&2
fi

# Unpacked in a folder of its own first, so that an interrupted fetch leaves
# no half tree where the next run would take it for a whole one.
work=$(mktemp -d "$dest/.fetch-$package.XXXXXX")
chmod 755 "$work"  # apt downloads as its own user
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get source -qq -o APT::Get::AllowUnauthenticated=false "$package" >&2)
unpacked=""
for dir in "$work/$package"-*/; do
  [ -f "$dir/debian/control" ] && unpacked=${dir%/}
done
[ -n "$unpacked" ] || { echo "fetch-source: apt-get source $package unpacked nothing in $work" >&2; exit 1; }
target="$dest/$(basename "$unpacked")"
if [ -e "$target" ]; then
  echo "fetch-source: $target is in the way (not an unpacked $package source package); move it away" >&2
  exit 1
fi
mv "$unpacked" "$target"
# The downloaded files (.dsc and tarballs) stay beside the tree.
find "$work" -maxdepth 1 -type f -exec mv -f {} "$dest/" \;
printf '%s\n' "$target"
