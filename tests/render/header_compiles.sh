#!/usr/bin/env bash
# The c header compiles without a warning as C99 and C++ (11 and 17), and a
# program built against it writes out exactly the bytes of the raw format of
# the same picture and layout.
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
      for compiler in "gcc -std=c99 dump.c" "g++ -std=c++11 dump.cpp" "g++ -std=c++17 dump.cpp"; do
        set -- $compiler
        (cd "$work" && "$1" "$2" -Wall -Wextra -Wpedantic -Werror -DLAYOUT_IS_ROWS=$rows -o dump "$3") ||
          fail "$what: $1 $2 did not compile the header cleanly"
        "$work/dump" >"$work/dumped.bin" || fail "$what: $1 $2: the array's length does not match the macros"
        cmp "$work/dumped.bin" "$work/pic.bin" || fail "$what: $1 $2: the array is not the raw bytes"
      done
      checked=$((checked + 1))
    done
  done
done
[ "$high" -ge 8 ] || fail "only $high runs had bytes of 0x80 and above"
echo "headers compile and match the raw bytes: $checked runs"
