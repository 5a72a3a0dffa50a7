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
# A set: one preview of the pictures side by side, top-aligned, a column of
# 0 bits between them and 0 bits below the shorter ones.
for scale in 1 3; do
  what="set of three --scale:$scale"
  set -- example_10x3.bmp logo.bmp gradient_8x5.bmp
  (cd "$work" && "$program" "$@" --format:png --scale:$scale --file-output:set.png --quiet) || fail "$what: the program failed"
  for picture in "$@"; do "$program" "$work/$picture" --quiet >"$work/$picture.rows"; done
  (cd "$work" && awk -v n=$scale '
    FNR == 1 { files++ }
    { row[files, FNR] = $0; width[files] = length($0); if (FNR > height) height = FNR }
    END {
      for (y = 1; y <= height; ++y) {
        line = ""
        for (f = 1; f <= files; ++f) {
          part = row[f, y]
          if (part == "") for (i = 0; i < width[f]; ++i) part = part "0"
          line = line (f > 1 ? "0" : "") part
        }
        scaled = ""
        for (i = 1; i <= length(line); ++i) for (k = 0; k < n; ++k) scaled = scaled substr(line, i, 1)
        for (k = 0; k < n; ++k) print scaled
      }
    }' example_10x3.bmp.rows logo.bmp.rows gradient_8x5.bmp.rows >expected.txt)
  "$program" "$work/set.png" --quiet >"$work/read_back.txt" || fail "$what: the preview does not read back"
  cmp -s "$work/read_back.txt" "$work/expected.txt" || fail "$what: the preview shows other pixels"
  checked=$((checked + 1))
done
echo "previews read back as the scaled rows: $checked runs"
