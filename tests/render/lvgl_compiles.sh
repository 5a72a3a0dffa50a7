#!/usr/bin/env bash
# The lvgl file compiles without a warning as C99 against the declarations of
# LVGL 9 and LVGL 8 (tests/render/lvgl), and a program linked with it finds
# every field of the descriptor as it should be and, in the map, the palette
# (I1) and exactly the rows bytes of the raw format: the picture's bits for
# I1, their opposite for A1 (1 = drawn, the dark pixels), for LVGL 9 and 8.
# Grey levels: I2 or I4, a palette of one grey per level, then the raw bytes
# of the levels. Sets, and the header --format:lvgl-h writes for them.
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
LV_IMG_DECLARE(pic)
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
          9/a1) cf_name=LV_COLOR_FORMAT_A1 ;;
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

# A set of frames and its header (--format:lvgl-h), compiled together with
# -Wcast-qual: NAME_src goes to lv_animimg_set_src without a cast, and the
# header's count, index names and delays agree with the file's.
cp "$fixtures/delays_8x5.gif" "$fixtures/example_10x3.bmp" "$work/"
cat >"$work/animation.c" <<'CHECK'
#include <stddef.h>
#include <stdio.h>
#include "walk.h"

/* LVGL 9's animated image takes the sources this way. */
typedef struct { const void ** src; size_t count; } lv_obj_t;
static void lv_animimg_set_src(lv_obj_t * img, const void * dsc[], size_t num) {
    img->src = dsc;
    img->count = num;
}

int main(void) {
    lv_obj_t anim = { NULL, 0 };
    int ok;
    lv_animimg_set_src(&anim, walk_src, WALK_COUNT);
    ok = anim.count == 4 && walk_count == WALK_COUNT && anim.src[WALK_IDX_DELAYS_8X5_2] == &walk_2;
    ok &= WALK_IDX_DELAYS_8X5_0 == 0 && WALK_IDX_DELAYS_8X5_1 == 1 && WALK_IDX_EXAMPLE_10X3 == 3;
    ok &= walk[WALK_IDX_EXAMPLE_10X3] == &walk_3 && walk_3.header.w == 10 && walk_0.header.w == 7;
    ok &= walk_delays[0] == 50 && walk_delays[1] == 1200 && walk_delays[2] == 65535 && walk_delays[3] == 0;
    if (!ok) printf("the set, its header or the sources are wrong\n");
    return ok ? 0 : 1;
}
CHECK
for lvgl in 9 8; do
  for format in lvgl lvgl-h; do
    out=walk.c
    [ $format = lvgl-h ] && out=walk.h
    (cd "$work" && "$program" delays_8x5.gif example_10x3.bmp --frames --format:$format --lvgl:$lvgl --lvgl-cf:a1 \
       --name:walk --file-output:$out --quiet --nooutput --strict) || fail "set of frames, LVGL $lvgl: $format failed"
  done
  if [ $lvgl = 9 ]; then
    (cd "$work" && gcc -std=c99 -Wall -Wextra -Wpedantic -Wcast-qual -Werror -I "$headers/v9" \
       -o animation animation.c walk.c) || fail "set of frames, LVGL 9: did not compile cleanly with its header"
    "$work/animation" || fail "set of frames, LVGL 9: wrong"
  else
    # LVGL 8's macro brings its own ';': the header compiles with -Wpedantic.
    printf '#include "walk.h"\nint main(void) { return walk_count == WALK_COUNT && walk_3.header.w == 10 ? 0 : 1; }\n' \
      >"$work/use8.c"
    (cd "$work" && gcc -std=c99 -Wall -Wextra -Wpedantic -Wcast-qual -Werror -I "$headers/v8" \
       -o use8 use8.c walk.c) || fail "set of frames, LVGL 8: did not compile cleanly with its header"
    "$work/use8" || fail "set of frames, LVGL 8: wrong"
  fi
  checked=$((checked + 1))
done
# One picture: the header declares its one descriptor; C++ sees it as C.
(cd "$work" && "$program" example_10x3.bmp --format:lvgl-h --name:pic --file-output:pic.h --quiet --nooutput &&
   "$program" example_10x3.bmp --format:lvgl --name:pic --file-output:pic.c --quiet --nooutput) ||
  fail "one picture's header: the program failed"
printf '#include "pic.h"\nint main(void) { return pic.header.w == 10 ? 0 : 1; }\n' >"$work/one.c"
(cd "$work" && gcc -std=c99 -Wall -Wextra -Wpedantic -Werror -I "$headers/v9" -o one one.c pic.c) ||
  fail "one picture's header: did not compile cleanly"
"$work/one" || fail "one picture's header: wrong"
if command -v g++ >/dev/null; then
  (cd "$work" && gcc -std=c99 -c -I "$headers/v9" -o pic.o pic.c && cp one.c one.cpp &&
     g++ -std=c++11 -Wall -Wextra -Wpedantic -Werror -I "$headers/v9" -o one_cpp one.cpp pic.o) ||
    fail "one picture's header: C++ does not link with the C file"
  "$work/one_cpp" || fail "one picture's header, C++: wrong"
fi
checked=$((checked + 1))
# Compressed (LVGL 9; tests/render/lvgl/check_compressed.c): the flag, the
# 12-byte header and data_size, and the data, decoded as LVGL decodes it (RLE
# in one-byte blocks; liblz4), is exactly the uncompressed map: palette and
# raw bytes.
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
      (cd "$work" && gcc -std=c99 -Wall -Wextra -Wpedantic -Werror -I "$headers/v9" -I . -DWIDTH=$width \
         -DHEIGHT=$height -DSTRIDE=$(((width * bits + 7) / 8)) -DCF=$cf_name -DMETHOD=$method_number -DBLOCK=1 \
         -o check_compressed "$headers/check_compressed.c" pic.c -llz4) || fail "$what: did not compile cleanly"
      "$work/check_compressed" || fail "$what: the descriptor, the header or the data is wrong"
      checked=$((checked + 1))
    done
  done
done

echo "lvgl files compile and hold the right descriptor and bytes: $checked runs"
