#!/usr/bin/env bash
# The c header compiles without a warning as C99 and C++ (11 and 17), and a
# program built against it writes out exactly the bytes of the raw format of
# the same picture and layout: one bit a pixel, grey levels (2 or 4 bits a
# pixel), the two planes of e-paper colours (NAME_black, then NAME_color),
# and colour e-paper indices (two pixels a byte).
#
# header_compiles.sh PROGRAM FIXTURE_DIR
set -euo pipefail
program=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "header_compiles: $*" >&2; exit 1; }
command -v gcc >/dev/null || fail "gcc not found"
command -v g++ >/dev/null || fail "g++ not found"

# Builds NAME.c as C99 and NAME.cpp as C++11 and C++17 with the given -D
# flags, warnings as errors, runs each program and compares what it writes
# with the file EXPECTED (the raw bytes of the same pictures).
#   built_program_writes WHAT NAME "-DFLAGS" EXPECTED
built_program_writes() {
  local what=$1 name=$2 defines=$3 expected=$4 compiler
  for compiler in "gcc -std=c99 $name.c" "g++ -std=c++11 $name.cpp" "g++ -std=c++17 $name.cpp"; do
    set -- $compiler
    (cd "$work" && "$1" "$2" -Wall -Wextra -Wpedantic -Werror $defines -o program "$3") ||
      fail "$what: $1 $2 did not compile the header cleanly"
    "$work/program" >"$work/written.bin" || fail "$what: $1 $2: the arrays do not match the macros"
    cmp "$work/written.bin" "$expected" || fail "$what: $1 $2: the arrays are not the raw bytes"
  done
}

# Writes the array, checks its length against the size macros.
cat >"$work/dump.c" <<'EOF'
#include <stdio.h>
#include "pic.h"
#include "pic.h" /* the guard makes a second inclusion harmless */

int main(void) {
    size_t expected = LAYOUT_IS_ROWS ? (PIC_WIDTH + 7) / 8 * PIC_HEIGHT : PIC_WIDTH * ((PIC_HEIGHT + 7) / 8);
    if (sizeof pic != expected) return 2;
    return fwrite(pic, 1, sizeof pic, stdout) == sizeof pic ? 0 : 1;
}
EOF
cp "$work/dump.c" "$work/dump.cpp"

checked=0
high=0  # runs whose array has bytes of 0x80 and above
for picture in example_10x3.bmp logo.bmp; do
  cp "$fixtures/$picture" "$work/"
  for layout in rows rows-lsb pages pages-msb; do
    for invert in "" --invert; do
      what="$picture --layout:$layout $invert"
      "$program" "$work/$picture" --format:c --layout:$layout $invert --name:pic --file-output:"$work/pic.h" --quiet --nooutput
      "$program" "$work/$picture" --format:raw --layout:$layout $invert --file-output:"$work/pic.bin" --quiet
      if grep -q '0x[89A-F][0-9A-F]' "$work/pic.h"; then high=$((high + 1)); fi
      rows=0
      case $layout in rows*) rows=1 ;; esac
      built_program_writes "$what" dump -DLAYOUT_IS_ROWS=$rows "$work/pic.bin"
      checked=$((checked + 1))
    done
  done
done
# A set: two pictures in one header, read through the table only. Its bytes
# are the raw bytes of the same set.
cat >"$work/table.c" <<'EOF'
#include <stdio.h>
#include "set.h"
#include "set.h"

int main(void) {
    size_t k;
    for (k = 0; k < SET_COUNT; ++k) {
        const pixelsieve_picture* p = &set[k];
        size_t count = LAYOUT_IS_ROWS ? (p->width + 7u) / 8u * p->height : p->width * ((p->height + 7u) / 8u);
        if (fwrite(p->bits, 1, count, stdout) != count) return 1;
    }
    return SET_COUNT == 2 && set[0].width == SET_0_WIDTH && set[1].height == SET_1_HEIGHT ? 0 : 2;
}
EOF
cp "$work/table.c" "$work/table.cpp"
for layout in rows pages; do
  "$program" "$work/example_10x3.bmp" "$work/logo.bmp" --format:c --layout:$layout --name:set --file-output:"$work/set.h" --quiet --nooutput
  "$program" "$work/example_10x3.bmp" "$work/logo.bmp" --format:raw --layout:$layout --file-output:"$work/set.bin" --quiet
  rows=0
  [ $layout = rows ] && rows=1
  built_program_writes "set, $layout" table -DLAYOUT_IS_ROWS=$rows "$work/set.bin"
  checked=$((checked + 1))
done

# Grey levels: one array of ceil(W b / 8) bytes a row.
cat >"$work/levels.c" <<'EOF'
#include <stdio.h>
#include "pic.h"

int main(void) {
    if (sizeof pic != (PIC_WIDTH * BITS + 7) / 8 * PIC_HEIGHT) return 2;
    return fwrite(pic, 1, sizeof pic, stdout) == sizeof pic ? 0 : 1;
}
EOF
cp "$work/levels.c" "$work/levels.cpp"
# E-paper colours: the black plane's array, then the colour plane's, each
# ceil(W / 8) bytes a row.
cat >"$work/planes.c" <<'EOF'
#include <stdio.h>
#include "pic.h"

int main(void) {
    const size_t plane = (PIC_WIDTH + 7) / 8 * PIC_HEIGHT;
    if (sizeof pic_black != plane || sizeof pic_color != plane) return 2;
    return fwrite(pic_black, 1, plane, stdout) == plane && fwrite(pic_color, 1, plane, stdout) == plane ? 0 : 1;
}
EOF
cp "$work/planes.c" "$work/planes.cpp"
cp "$fixtures/gradient_8x5.bmp" "$fixtures/inks_9x3.bmp" "$work/"
for run in "levels gradient_8x5.bmp --levels:4" "levels example_10x3.bmp --levels:4" \
           "levels gradient_8x5.bmp --levels:16" "levels example_10x3.bmp --levels:16" \
           "planes inks_9x3.bmp --colors:bwr" "planes inks_9x3.bmp --colors:bwy"; do
  set -- $run
  dump=$1 picture=$2 kind=$3
  bits=2
  [ "$kind" = --levels:16 ] && bits=4
  for layout in rows rows-lsb; do
    for invert in "" --invert; do
      what="$picture $kind --layout:$layout $invert"
      "$program" "$work/$picture" --format:c $kind --dither:floyd --layout:$layout $invert --name:pic \
        --file-output:"$work/pic.h" --quiet --nooutput || fail "$what: the program failed"
      "$program" "$work/$picture" --format:raw $kind --dither:floyd --layout:$layout $invert \
        --file-output:"$work/pic.bin" --quiet || fail "$what: the program failed (raw)"
      built_program_writes "$what" "$dump" -DBITS=$bits "$work/pic.bin"
      checked=$((checked + 1))
    done
  done
done

# Colour e-paper: one array of ceil(W / 2) bytes a row, two pixels a byte.
cat >"$work/indices.c" <<'EOF'
#include <stdio.h>
#include "pic.h"

int main(void) {
    if (sizeof pic != (PIC_WIDTH + 1) / 2 * PIC_HEIGHT) return 2;
    return fwrite(pic, 1, sizeof pic, stdout) == sizeof pic ? 0 : 1;
}
EOF
cp "$work/indices.c" "$work/indices.cpp"
for palette in 7color 6color; do
  for picture in inks_9x3.bmp gradient_8x5.bmp; do
    for dither in "" --dither:floyd --dither:atkinson; do
      what="$picture --colors:$palette $dither"
      "$program" "$work/$picture" --format:c --colors:$palette $dither --name:pic \
        --file-output:"$work/pic.h" --quiet --nooutput || fail "$what: the program failed"
      "$program" "$work/$picture" --format:raw --colors:$palette $dither \
        --file-output:"$work/pic.bin" --quiet || fail "$what: the program failed (raw)"
      built_program_writes "$what" indices "" "$work/pic.bin"
      checked=$((checked + 1))
    done
  done
done

[ "$high" -ge 8 ] || fail "only $high runs had bytes of 0x80 and above"
echo "headers compile and match the raw bytes: $checked runs"
