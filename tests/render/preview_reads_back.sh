#!/usr/bin/env bash
# The PNG preview, read back by the program itself, gives the rows bin gives
# for the same picture and switches, each pixel repeated scale times across
# and each row scale times down.
#
# preview_reads_back.sh PROGRAM FIXTURE_DIR
set -euo pipefail
program=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "preview_reads_back: $*" >&2; exit 1; }

checked=0
for picture in example_10x3.bmp logo.bmp gradient_8x5.bmp; do
  cp "$fixtures/$picture" "$work/"
  for scale in 1 3 8; do
    for switches in "" "--invert" "--dither:floyd --rotate:90"; do
      what="$picture --scale:$scale $switches"
      "$program" "$work/$picture" --format:png --scale:$scale $switches --file-output:"$work/preview.png" --quiet ||
        fail "$what: the program failed"
      "$program" "$work/$picture" $switches --quiet >"$work/rows.txt"
      awk -v n=$scale '{ row = ""; for (i = 1; i <= length($0); ++i) for (k = 0; k < n; ++k) row = row substr($0, i, 1);
                         for (k = 0; k < n; ++k) print row }' "$work/rows.txt" >"$work/expected.txt"
      "$program" "$work/preview.png" --quiet >"$work/read_back.txt" || fail "$what: the preview does not read back"
      cmp -s "$work/read_back.txt" "$work/expected.txt" || fail "$what: the preview shows other pixels"
      checked=$((checked + 1))
    done
  done
done
echo "previews read back as the scaled rows: $checked runs"
