#!/usr/bin/env bash
# The lvgl file compiles without a warning as C99 against the declarations of
# LVGL 9 and LVGL 8 (tests/render/lvgl), and a program linked with it finds
# every field of the descriptor as it should be and, in the map, the palette
# (I1) and exactly the rows bytes of the raw format: the picture's bits for
# I1, their opposite for A1 (1 = drawn, the dark pixels). Grey levels: I2 or
# I4, a palette of one grey per level, then the raw bytes of the levels.
#
# lvgl_compiles.sh PROGRAM FIXTURE_DIR LVGL_HEADERS_DIR
set -euo pipefail
program=$1
fixtures=$2
headers=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "lvgl_compiles: $*" >&2; exit 1; }
command -v gcc >/dev/null || fail "gcc not found"

# Builds check.c with pic.c as C99, warnings as errors, with the given flags
# (the declarations' folder and the -D values the check reads), and runs it.
#   check_passes WHAT FLAG...
check_passes() {
  local what=$1
  shift
  (cd "$work" && gcc -std=c99 -Wall -Wextra -Wpedantic -Werror "$@" -o check check.c pic.c) ||
    fail "$what: did not compile cleanly"
  "$work/check" || fail "$what: the descriptor or the map is wrong"
}

cat >"$work/check.c" <<'CHECK'
#include <stdio.h>
#include <string.h>
#ifdef LV_LVGL_H_INCLUDE_SIMPLE
#include "lvgl.h"
#else
#include "lvgl/lvgl.h"
#endif
#include "expected.h"

#if LVGL == 9
LV_IMAGE_DECLARE(pic);
#else
LV_IMG_DECLARE(pic);
#endif

#define CHECK(what) if (!(what)) { printf("wrong: %s\n", #what); ok = 0; }

int main(void) {
    int ok = 1;
#if LVGL == 9
    CHECK(pic.header.magic == LV_IMAGE_HEADER_MAGIC);
    CHECK(pic.header.cf == CF);
    CHECK(pic.header.flags == 0);
    CHECK(pic.header.stride == (WIDTH * BITS + 7) / 8);
    CHECK(pic.header.reserved_2 == 0);
    CHECK(pic.reserved == NULL);
#else
    CHECK(pic.header.cf == CF);
    CHECK(pic.header.always_zero == 0);
    CHECK(pic.header.reserved == 0);
#endif
    CHECK(pic.header.w == WIDTH);
    CHECK(pic.header.h == HEIGHT);
    CHECK(pic.data_size == sizeof expected);
    CHECK(memcmp(pic.data, expected, sizeof expected) == 0);
    return ok ? 0 : 1;
}
CHECK

palette='0, 0, 0, 255, 255, 255, 255, 255,'
checked=0
for case in "example_10x3.bmp 10 3" "logo.bmp 32 16"; do
  set -- $case
  picture=$1 width=$2 height=$3
  cp "$fixtures/$picture" "$work/"
  for lvgl in 9 8; do
    for cf in i1 a1; do
      [ "$lvgl/$cf" = 9/a1 ] && continue  # refused: LVGL 9 draws no A1 images
      for invert in "" --invert; do
        what="$picture --lvgl:$lvgl --lvgl-cf:$cf $invert"
        "$program" "$work/$picture" --format:lvgl --lvgl:$lvgl --lvgl-cf:$cf $invert --name:pic \
          --file-output:"$work/pic.c" --quiet --nooutput || fail "$what: the program failed"
        # A1 marks the dark pixels: the raw bytes of the opposite sense.
        raw_invert=$invert
        if [ $cf = a1 ]; then
          if [ -n "$invert" ]; then raw_invert=""; else raw_invert=--invert; fi
        fi
        "$program" "$work/$picture" --format:raw $raw_invert --file-output:"$work/pic.bin" --quiet
        case $lvgl/$cf in
          9/i1) cf_name=LV_COLOR_FORMAT_I1 ;;
          8/i1) cf_name=LV_IMG_CF_INDEXED_1BIT ;;
          8/a1) cf_name=LV_IMG_CF_ALPHA_1BIT ;;
        esac
        {
          echo "static const unsigned char expected[] = {"
          [ $cf = i1 ] && echo "$palette"
          od -An -tu1 -v "$work/pic.bin" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//; s/ /, /g; s/$/,/'
          echo "};"
        } >"$work/expected.h"
        for include in default simple; do
          flags=(-I "$headers/v$lvgl")
          [ $include = simple ] && flags=(-DLV_LVGL_H_INCLUDE_SIMPLE -I "$headers/v$lvgl/lvgl")
          check_passes "$what ($include include)" "${flags[@]}" -DLVGL=$lvgl -DWIDTH=$width -DHEIGHT=$height \
            -DBITS=1 -DCF=$cf_name
          checked=$((checked + 1))
        done
      done
    done
  done
done
# Grey levels: 4 levels make I2 and 16 make I4, whatever the picture's
# width leaves as padding; the palette is grey k = 255 k / (N - 1).
greys() {
  local n=$1 k g
  for ((k = 0; k < n; k++)); do
    g=$((255 * k / (n - 1)))
    printf '%d, %d, %d, 255, ' $g $g $g
  done
  echo
}
for case in "example_10x3.bmp 10 3" "gradient_8x5.bmp 8 5"; do
  set -- $case
  picture=$1 width=$2 height=$3
  cp "$fixtures/$picture" "$work/"
  for levels in 4 16; do
    bits=2
    [ $levels = 16 ] && bits=4
    for lvgl in 9 8; do
      case $lvgl/$levels in
        9/4) cf_name=LV_COLOR_FORMAT_I2 ;;
        9/16) cf_name=LV_COLOR_FORMAT_I4 ;;
        8/4) cf_name=LV_IMG_CF_INDEXED_2BIT ;;
        8/16) cf_name=LV_IMG_CF_INDEXED_4BIT ;;
      esac
      for invert in "" --invert; do
        what="$picture --levels:$levels --lvgl:$lvgl $invert"
        "$program" "$work/$picture" --format:lvgl --levels:$levels --lvgl:$lvgl $invert --name:pic \
          --file-output:"$work/pic.c" --quiet --nooutput || fail "$what: the program failed"
        "$program" "$work/$picture" --format:raw --levels:$levels $invert --file-output:"$work/pic.bin" --quiet
        {
          echo "static const unsigned char expected[] = {"
          greys $levels
          od -An -tu1 -v "$work/pic.bin" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//; s/ /, /g; s/$/,/'
          echo "};"
        } >"$work/expected.h"
        check_passes "$what" -I "$headers/v$lvgl" -DLVGL=$lvgl -DWIDTH=$width -DHEIGHT=$height -DBITS=$bits \
          -DCF=$cf_name
        checked=$((checked + 1))
      done
    done
  done
done
# A set: the array of descriptors and its count, each picture's map as alone.
cat >"$work/check_set.c" <<'CHECK'
#include <stdio.h>
#include <string.h>
#include "lvgl/lvgl.h"
#include "expected_set.h"

#if LVGL == 9
extern const lv_image_dsc_t* const pics[];
#else
extern const lv_img_dsc_t* const pics[];
#endif
extern const uint32_t pics_count;

int main(void) {
    int ok = pics_count == 2;
    ok &= pics[0]->header.w == 10 && pics[0]->header.h == 3 && pics[1]->header.w == 32 && pics[1]->header.h == 16;
    ok &= pics[0]->data_size == sizeof first && memcmp(pics[0]->data, first, sizeof first) == 0;
    ok &= pics[1]->data_size == sizeof second && memcmp(pics[1]->data, second, sizeof second) == 0;
    return ok ? 0 : 1;
}
CHECK
for lvgl in 9 8; do
  (cd "$work" && "$program" example_10x3.bmp logo.bmp --format:lvgl --lvgl:$lvgl --name:pics \
     --file-output:pics.c --quiet --nooutput) || fail "set, LVGL $lvgl: the program failed"
  {
    for array in first:example_10x3.bmp second:logo.bmp; do
      "$program" "$work/${array#*:}" --format:raw --file-output:"$work/one.bin" --quiet
      echo "static const unsigned char ${array%%:*}[] = {"
      echo "$palette"
      od -An -tu1 -v "$work/one.bin" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//; s/ /, /g; s/$/,/'
      echo "};"
    done
  } >"$work/expected_set.h"
  (cd "$work" && gcc -std=c99 -Wall -Wextra -Wpedantic -Werror -I "$headers/v$lvgl" -DLVGL=$lvgl \
     -o check_set check_set.c pics.c) || fail "set, LVGL $lvgl: did not compile cleanly"
  "$work/check_set" || fail "set, LVGL $lvgl: the array, the count or a map is wrong"
  checked=$((checked + 1))
done

# Compressed (LVGL 9): the flag, the 12-byte header (method, compressed size,
# uncompressed size) and data_size, and the data, decoded as LVGL decodes it
# (RLE packets of one-byte blocks; liblz4's LZ4_decompress_safe), is exactly
# the uncompressed map: palette and raw bytes.
cat >"$work/check_compressed.c" <<'CHECK'
#include <stdio.h>
#include <string.h>
#include <lz4.h>
#include "lvgl/lvgl.h"
#include "expected.h"

LV_IMAGE_DECLARE(pic);

#define CHECK(what) if (!(what)) { printf("wrong: %s\n", #what); ok = 0; }

static uint32_t little32(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

/* One-byte blocks: c >= 0x80 copies c - 0x80 bytes, 1 <= c <= 0x7F repeats one byte c times. */
static long rle_decode(const uint8_t* in, uint32_t length, uint8_t* out, uint32_t room) {
    uint32_t read = 0, written = 0;
    while (read < length) {
        uint32_t control = in[read++], count = control & 0x7F;
        if (count == 0 || written + count > room) return -1;
        if (control & 0x80) {
            if (read + count > length) return -1;
            memcpy(out + written, in + read, count);
            read += count;
        } else {
            if (read + 1 > length) return -1;
            memset(out + written, in[read++], count);
        }
        written += count;
    }
    return written;
}

int main(void) {
    int ok = 1;
    static uint8_t data[sizeof expected + 64];
    const uint8_t* map = pic.data;
    long length;
    CHECK(pic.header.magic == LV_IMAGE_HEADER_MAGIC);
    CHECK(pic.header.cf == CF);
    CHECK(pic.header.flags == LV_IMAGE_FLAGS_COMPRESSED);
    CHECK(pic.header.w == WIDTH);
    CHECK(pic.header.h == HEIGHT);
    CHECK(pic.header.stride == (WIDTH * BITS + 7) / 8);
    CHECK(little32(map) == METHOD);
    CHECK(pic.data_size == 12 + little32(map + 4));
    CHECK(little32(map + 8) == sizeof expected);
    if (METHOD == 1)
        length = rle_decode(map + 12, little32(map + 4), data, sizeof data);
    else
        length = LZ4_decompress_safe((const char*)map + 12, (char*)data, (int)little32(map + 4), (int)sizeof data);
    CHECK(length == (long)sizeof expected);
    CHECK(memcmp(data, expected, sizeof expected) == 0);
    return ok ? 0 : 1;
}
CHECK
for case in "example_10x3.bmp 10 3 1" "logo.bmp 32 16 1" "gradient_8x5.bmp 8 5 4" "gradient_8x5.bmp 8 5 16"; do
  set -- $case
  picture=$1 width=$2 height=$3 levels=$4
  for method in rle lz4; do
    for invert in "" --invert; do
      level_switch=() bits=1 cf_name=LV_COLOR_FORMAT_I1
      [ "$levels" = 4 ] && level_switch=(--levels:4) bits=2 cf_name=LV_COLOR_FORMAT_I2
      [ "$levels" = 16 ] && level_switch=(--levels:16) bits=4 cf_name=LV_COLOR_FORMAT_I4
      what="$picture ${level_switch[*]} --compress:$method $invert"
      "$program" "$work/$picture" --format:lvgl "${level_switch[@]}" --compress:$method $invert --name:pic \
        --file-output:"$work/pic.c" --quiet --nooutput || fail "$what: the program failed"
      "$program" "$work/$picture" --format:raw "${level_switch[@]}" $invert --file-output:"$work/pic.bin" --quiet
      {
        echo "static const unsigned char expected[] = {"
        if [ "$levels" = 1 ]; then echo "$palette"; else greys "$levels"; fi
        od -An -tu1 -v "$work/pic.bin" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//; s/ /, /g; s/$/,/'
        echo "};"
      } >"$work/expected.h"
      method_number=1
      [ $method = lz4 ] && method_number=2
      (cd "$work" && gcc -std=c99 -Wall -Wextra -Wpedantic -Werror -I "$headers/v9" -DWIDTH=$width \
         -DHEIGHT=$height -DBITS=$bits -DCF=$cf_name -DMETHOD=$method_number -o check_compressed \
         check_compressed.c pic.c -llz4) || fail "$what: did not compile cleanly"
      "$work/check_compressed" || fail "$what: the descriptor, the header or the data is wrong"
      checked=$((checked + 1))
    done
  done
done

echo "lvgl files compile and hold the right descriptor and bytes: $checked runs"
