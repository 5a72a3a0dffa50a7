#!/usr/bin/env bash
# The PNG preview, read back by the program itself, gives the rows bin gives
# for the same picture and switches, each pixel repeated scale times across
# and each row scale times down. Grey levels read back as the same levels
# (hex rows, a digit a pixel: the greys 255 k / (N - 1) are exact), e-paper
# colours as the same planes (the palette holds the panel's own colours),
# colour e-paper as the same indices.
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
# Grey levels: the hex rows of the levels, scaled.
for picture in example_10x3.bmp gradient_8x5.bmp; do
  for levels in 4 16; do
    for scale in 1 3; do
      for switches in "" "--invert --dither:floyd"; do
        what="$picture --levels:$levels --scale:$scale $switches"
        "$program" "$work/$picture" --format:png --levels:$levels --scale:$scale $switches \
          --file-output:"$work/preview.png" --quiet || fail "$what: the program failed"
        "$program" "$work/$picture" --format:hex --levels:$levels $switches --quiet >"$work/rows.txt"
        awk -v n=$scale '{ row = ""; for (i = 1; i <= length($0); ++i) for (k = 0; k < n; ++k) row = row substr($0, i, 1);
                           for (k = 0; k < n; ++k) print row }' "$work/rows.txt" >"$work/expected.txt"
        "$program" "$work/preview.png" --format:hex --levels:$levels --quiet >"$work/read_back.txt" ||
          fail "$what: the preview does not read back"
        cmp -s "$work/read_back.txt" "$work/expected.txt" || fail "$what: the preview shows other levels"
        checked=$((checked + 1))
      done
    done
  done
done
# E-paper colours: the same two planes, with or without --invert (which
# changes the bits sent, not the colours shown).
cp "$fixtures/inks_9x3.bmp" "$work/"
for palette in bwr bwy; do
  for switches in "" "--dither:floyd" "--invert" "--invert --dither:atkinson"; do
    what="inks_9x3.bmp --colors:$palette $switches"
    "$program" "$work/inks_9x3.bmp" --format:png --colors:$palette $switches --file-output:"$work/preview.png" \
      --quiet || fail "$what: the program failed"
    "$program" "$work/inks_9x3.bmp" --format:raw --colors:$palette $switches --file-output:"$work/planes.bin" --quiet
    invert=""
    case "$switches" in *--invert*) invert=--invert ;; esac
    "$program" "$work/preview.png" --format:raw --colors:$palette $invert --file-output:"$work/read_back.bin" \
      --quiet || fail "$what: the preview does not read back"
    cmp -s "$work/read_back.bin" "$work/planes.bin" || fail "$what: the preview shows other colours"
    checked=$((checked + 1))
  done
done
# Colour e-paper: the same indices (each palette colour is its own nearest).
for palette in 7color 6color; do
  for switches in "" "--dither:floyd" "--dither:atkinson --rotate:90"; do
    what="inks_9x3.bmp --colors:$palette $switches"
    "$program" "$work/inks_9x3.bmp" --format:png --colors:$palette $switches --file-output:"$work/preview.png" \
      --quiet || fail "$what: the program failed"
    "$program" "$work/inks_9x3.bmp" --format:raw --colors:$palette $switches --file-output:"$work/indices.bin" --quiet
    "$program" "$work/preview.png" --format:raw --colors:$palette --file-output:"$work/read_back.bin" \
      --quiet || fail "$what: the preview does not read back"
    cmp -s "$work/read_back.bin" "$work/indices.bin" || fail "$what: the preview shows other colours"
    checked=$((checked + 1))
  done
done
# A set: one preview of the pictures side by side, top-aligned, a column of
# 0 bits between them and 0 bits below the shorter ones; with levels, of
# level 0 (black).
for mode in "1||--format:bin" "3||--format:bin" "1|--levels:4|--format:hex" "3|--levels:16|--format:hex"; do
  IFS='|' read -r scale kind read <<<"$mode"
  what="set of three --scale:$scale $kind"
  set -- example_10x3.bmp logo.bmp gradient_8x5.bmp
  (cd "$work" && "$program" "$@" --format:png $kind --scale:$scale --file-output:set.png --quiet) ||
    fail "$what: the program failed"
  for picture in "$@"; do "$program" "$work/$picture" $kind $read --quiet >"$work/$picture.rows"; done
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
  "$program" "$work/set.png" $kind $read --quiet >"$work/read_back.txt" || fail "$what: the preview does not read back"
  cmp -s "$work/read_back.txt" "$work/expected.txt" || fail "$what: the preview shows other pixels"
  checked=$((checked + 1))
done
echo "previews read back as the scaled rows: $checked runs"
