// tiny.bdf: 4 glyphs, U+0020 to U+0067, 8 px, LVGL 8 font, 1 bit a pixel (0 = no ink)
#if defined(LV_LVGL_H_INCLUDE_SIMPLE)
#include "lvgl.h"
#else
#include "lvgl/lvgl.h"
#endif
#ifndef LV_ATTRIBUTE_LARGE_CONST
#define LV_ATTRIBUTE_LARGE_CONST
#endif
// Each glyph's rows run on without padding between them; only its last byte is filled up with zero
// bits. 'A' takes 5 x 7 = 35 bits, so 5 bytes, and 'B' therefore starts at index 5.
static const LV_ATTRIBUTE_LARGE_CONST uint8_t tiny8px_bitmaps[] = {
    // U+0041 'A'
    0x22, 0xA3, 0x1F, 0xC6, 0x20,
    // U+0042 'B'
    0xE9, 0x9E, 0x99, 0xE0,
    // U+0067 'g'
    0x79, 0x97, 0x16,
};
// Entry 0 is the placeholder, since LVGL takes glyph id 0 as not found. adv_w counts sixteenths of
// a pixel, so 96 is 6 px.
static const lv_font_fmt_txt_glyph_dsc_t tiny8px_glyphs[] = {
    {.bitmap_index = 0, .adv_w = 0, .box_w = 0, .box_h = 0, .ofs_x = 0, .ofs_y = 0},
    {.bitmap_index = 0, .adv_w = 96, .box_w = 0, .box_h = 0, .ofs_x = 0, .ofs_y = 0}, // U+0020
    {.bitmap_index = 0, .adv_w = 96, .box_w = 5, .box_h = 7, .ofs_x = 0, .ofs_y = 0}, // U+0041 'A'
    {.bitmap_index = 5, .adv_w = 80, .box_w = 4, .box_h = 7, .ofs_x = 1, .ofs_y = 0}, // U+0042 'B'
    {.bitmap_index = 9, .adv_w = 96, .box_w = 4, .box_h = 6, .ofs_x = 0, .ofs_y = -1}, // U+0067 'g'
};
// A glyph id is glyph_id_start plus the distance from range_start: 'B' is 2 + (66 - 65) = 3.
static const lv_font_fmt_txt_cmap_t tiny8px_cmaps[] = {
    {.range_start = 32, .range_length = 1, .glyph_id_start = 1, .unicode_list = NULL, .glyph_id_ofs_list = NULL, .list_length = 0, .type = LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY},
    {.range_start = 65, .range_length = 2, .glyph_id_start = 2, .unicode_list = NULL, .glyph_id_ofs_list = NULL, .list_length = 0, .type = LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY},
    {.range_start = 103, .range_length = 1, .glyph_id_start = 4, .unicode_list = NULL, .glyph_id_ofs_list = NULL, .list_length = 0, .type = LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY},
};
// Not const, because LVGL writes its latest lookup here.
static lv_font_fmt_txt_glyph_cache_t tiny8px_cache;
// cmap_num must match the length of tiny8px_cmaps.
static const lv_font_fmt_txt_dsc_t tiny8px_dsc = {
    .glyph_bitmap = tiny8px_bitmaps,
    .glyph_dsc = tiny8px_glyphs,
    .cmaps = tiny8px_cmaps,
    .kern_dsc = NULL,
    .kern_scale = 0,
    .cmap_num = 3,
    .bpp = 1,
    .kern_classes = 0,
    .bitmap_format = 0,
    .cache = &tiny8px_cache,
};
// base_line counts rows from the bottom: 7 rows for 'A' plus 1 for the tail of 'g' make
// line_height 8.
const lv_font_t tiny8px = {
    .get_glyph_dsc = lv_font_get_glyph_dsc_fmt_txt,
    .get_glyph_bitmap = lv_font_get_bitmap_fmt_txt,
    .line_height = 8,
    .base_line = 1,
    .subpx = LV_FONT_SUBPX_NONE,
    .underline_position = 0,
    .underline_thickness = 0,
    .dsc = &tiny8px_dsc,
};
