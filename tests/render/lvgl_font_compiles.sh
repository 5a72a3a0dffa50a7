#!/usr/bin/env bash
# The LVGL font file compiles without a warning as C99 against the
# declarations of LVGL 9 and LVGL 8 (tests/render/lvgl) and links with a
# program that reads it as LVGL's text font format does: every code point
# through its character map to its glyph description, and the glyph's bits
# at 1, 2 and 4 bits a pixel, which must be exactly the glyph pictures that
# --format:bin gives for the same font. Glyph 0 is empty.
#
# lvgl_font_compiles.sh PROGRAM FONT_FIXTURE_DIR LVGL_HEADERS_DIR
set -euo pipefail
program=$1
fixtures=$2
headers=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "lvgl_font_compiles: $*" >&2; exit 1; }
command -v gcc >/dev/null || fail "gcc not found"

cat >"$work/check.c" <<'CHECK'
#include <stdio.h>
#include "lvgl/lvgl.h"

LV_FONT_DECLARE(font)

/* LVGL's own functions, which the font names: here only so that it links. */
bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t* f, lv_font_glyph_dsc_t* dsc, uint32_t letter, uint32_t next) {
    (void)f; (void)dsc; (void)letter; (void)next;
    return false;
}
#if LVGL == 9
const void* lv_font_get_bitmap_fmt_txt(lv_font_glyph_dsc_t* g, lv_draw_buf_t* buf) {
    (void)g; (void)buf;
    return NULL;
}
#else
const uint8_t* lv_font_get_bitmap_fmt_txt(const lv_font_t* f, uint32_t letter) {
    (void)f; (void)letter;
    return NULL;
}
#endif

int main(void) {
    const lv_font_fmt_txt_dsc_t* d = (const lv_font_fmt_txt_dsc_t*)font.dsc;
    const lv_font_fmt_txt_glyph_dsc_t* empty = &d->glyph_dsc[0];
    int ok = font.get_glyph_dsc == lv_font_get_glyph_dsc_fmt_txt && font.get_glyph_bitmap == lv_font_get_bitmap_fmt_txt;
    ok = ok && d->bpp == BPP && d->bitmap_format == 0 && d->kern_dsc == NULL && font.line_height > 0;
    ok = ok && empty->box_w == 0 && empty->box_h == 0 && empty->adv_w == 0;
#if LVGL == 8
    ok = ok && d->cache != NULL;
#endif
    if (!ok) { fprintf(stderr, "wrong font fields\n"); return 1; }
    int first = 1;
    uint32_t next = 0;
    for (unsigned m = 0; m < d->cmap_num; ++m) {
        const lv_font_fmt_txt_cmap_t* c = &d->cmaps[m];
        if (c->type != LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY || c->unicode_list || c->glyph_id_ofs_list ||
            c->glyph_id_start != next + 1 || c->range_length == 0) {
            fprintf(stderr, "wrong character map %u\n", m);
            return 1;
        }
        next += c->range_length;
        for (unsigned r = 0; r < c->range_length; ++r) {
            const lv_font_fmt_txt_glyph_dsc_t* g = &d->glyph_dsc[c->glyph_id_start + r];
            const uint8_t* bits = d->glyph_bitmap + g->bitmap_index;
            if (!first) printf("\n\n");
            first = 0;
            unsigned long bit = 0;
            for (unsigned y = 0; y < g->box_h; ++y) {
                if (y > 0) printf("\n");
                for (unsigned x = 0; x < g->box_w; ++x)
                    for (int b = 0; b < BPP; ++b, ++bit) putchar((bits[bit / 8] >> (7 - bit % 8)) & 1 ? '1' : '0');
            }
        }
    }
    printf("\n");
    return 0;
}
CHECK

checked=0
for case in "sans.ttf --font-size:13" "tiny.bdf" "bold_first.ttc --font-size:9 --chars:0x41-0x43,U+0061,33"; do
  set -- $case
  font=$1
  shift
  cp "$fixtures/$font" "$work/"
  for lvgl in 9 8; do
    for levels in "" --levels:4 --levels:16; do
      bpp=1
      [ "$levels" = --levels:4 ] && bpp=2
      [ "$levels" = --levels:16 ] && bpp=4
      what="$font $* lvgl $lvgl ${levels:-1 bit}"
      (cd "$work" && "$program" "$font" "$@" $levels --format:lvgl --lvgl:$lvgl --name:font --quiet \
         --file-output:font.c >/dev/null) || fail "$what: not written"
      (cd "$work" && gcc -std=c99 -Wall -Wextra -Wpedantic -Werror -I"$headers/v$lvgl" -DLVGL=$lvgl -DBPP=$bpp \
         -o check check.c font.c) || fail "$what: did not compile cleanly"
      (cd "$work" && ./check >read.txt) || fail "$what: the font's fields are wrong"
      (cd "$work" && "$program" "$font" "$@" $levels --format:bin --quiet >bin.txt) || fail "$what: no bin"
      cmp -s "$work/read.txt" "$work/bin.txt" || { diff "$work/bin.txt" "$work/read.txt" | head; fail "$what: glyph bits differ"; }
      checked=$((checked + 1))
    done
  done
done
echo "lvgl_font_compiles: $checked fonts compiled and read back"
