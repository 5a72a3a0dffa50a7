// example_10x3.bmp: 10 x 3 pixels, LVGL 8 image, A1 (1 = drawn)
#if defined(LV_LVGL_H_INCLUDE_SIMPLE)
#include "lvgl.h"
#else
#include "lvgl/lvgl.h"
#endif
#ifndef LV_ATTRIBUTE_LARGE_CONST
#define LV_ATTRIBUTE_LARGE_CONST
#endif
// LVGL 8 alpha bitmap in which a 1 bit is drawn. Rows start on a fresh byte, so 10 pixels take two
// bytes and the low six bits of the second are padding.
static const LV_ATTRIBUTE_LARGE_CONST uint8_t example_10x3_map[] = {
    0x80, 0x40, // #........#
    0xCC, 0xC0, // ##..##..##
    0xAA, 0x80, // #.#.#.#.#.
};
const lv_img_dsc_t example_10x3 = {
    .header.cf = LV_IMG_CF_ALPHA_1BIT,
    .header.always_zero = 0,
    .header.reserved = 0,
    .header.w = 10,
    .header.h = 3,
    .data_size = sizeof(example_10x3_map),
    .data = example_10x3_map,
};
